#pragma once
// One of the main menu's three loot-box slots: its six states, its picture and its pop-in and
// select animation. A box waits in its slot for the player to start its timer, opens when the
// timer has run out, or at once after a rewarded advertisement; only one slot's timer runs at
// a time (the controller keeps that rule).
#include <array>
#include <memory>
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

class LootboxSO;
class LootboxSlot;
class LootboxSlotsController;
class LootBoxInfoPanel;
class PersonalLootboxTimer;
class RewardShowCounter;
class ShopController;
class TutorialManager;

// State indexes as saved in the slot records.
enum LootboxStateIndex : int {
    kEmptyState = 0,
    kWaitForTimerStartState = 1,
    kTimerActiveState = 2,
    kReadyState = 3,
    kOpenForADSState = 4,
    kNoConnectionState = 5,
};

class LootboxState {
public:
    static constexpr std::array<const char*, 6> StatesDesc = {"Empty Slot", "WaitForTimerStart", "TimerActive",
                                                              "Ready",      "OpenForADS",        "NoConnection"};

    LootboxState(int stateIndex, LootboxSlot* slot) : _stateIndex(stateIndex), _lootboxSlot(slot) {}
    virtual ~LootboxState() = default;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void OnClick() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // What the slot becomes after an absence; returns the seconds left on its countdown.
    virtual float AbsenceLootboxTime(float absenceSeconds, int lootboxStateIndex, int lootIndex, bool isConnection) {
        return 0;
    }
    virtual void OnBuyForGems() { GetLootbox(); }

    int StateIndex() const { return _stateIndex; }
    // The box index of the slot's box kind (0 gun box, 1 cloth box, 2 large box).
    int LootIndex() const;
    int LootboxIndex() const;

    // Opens the slot's box and empties the slot.
    void GetLootbox();
    void GetLootbox(bool isFullyADSWatched) {
        if (isFullyADSWatched) GetLootbox();
    }
    // Pays the gem price and opens the box; without the gems the pop-up closes and the shop
    // opens instead.
    void GemsBuyClick();

protected:
    // The advertisement opening shared by the states: nothing unless a rewarded advertisement
    // is ready; the reward opens the box, a cancel (when `logCancel`) is logged. True when the
    // advertisement was asked for.
    bool ShowRewardFor(const char* reason, bool logCancel);
    // The menu's input blocked for a second while the advertisement comes up.
    void BlockMenuForAMoment();
    // The restore of a box whose countdown ran or could run: offline a regular box shows the
    // no-connection state and the full time of a box.
    float OfflineFullTime();

    // The slot's scene references, read when used (the scene sets them after the states exist).
    LootBoxInfoPanel* Panel() const;
    RewardShowCounter* Counter() const;

    int _stateIndex;
    LootboxSlot* _lootboxSlot;
};

class LootboxEmptyState : public LootboxState {
public:
    explicit LootboxEmptyState(LootboxSlot* slot) : LootboxState(kEmptyState, slot) {}
    void Enter() override;
    void Exit() override;
};

class LootboxWaitForTimerStartState : public LootboxState {
public:
    explicit LootboxWaitForTimerStartState(LootboxSlot* slot) : LootboxState(kWaitForTimerStartState, slot) {}
    void Enter() override;
    void Exit() override;
    void OnClick() override;
    float AbsenceLootboxTime(float absenceSeconds, int lootboxStateIndex, int lootIndex, bool isConnection) override;
    void WhenWaitForTimer();
    void OnRewardComplete(bool isSucces) { GetLootbox(isSucces); }
};

class LootboxTimerActiveState : public LootboxState {
public:
    explicit LootboxTimerActiveState(LootboxSlot* slot) : LootboxState(kTimerActiveState, slot) {}
    void Enter() override;
    void Exit() override;
    void OnClick() override;
    float AbsenceLootboxTime(float absenceSeconds, int lootboxStateIndex, int lootIndex, bool isConnection) override;
    void TimerActive();
    void OnRewardComplete(bool isSucces) { GetLootbox(isSucces); }
};

class LootboxReadyState : public LootboxState {
public:
    explicit LootboxReadyState(LootboxSlot* slot) : LootboxState(kReadyState, slot) {}
    void Enter() override;
    void Exit() override;
    void OnClick() override;
    void OnEnable() override;
    void OnDisable() override;
    float AbsenceLootboxTime(float absenceSeconds, int lootboxStateIndex, int lootIndex, bool isConnection) override;
};

class LootboxOpenForADSState : public LootboxState {
public:
    explicit LootboxOpenForADSState(LootboxSlot* slot) : LootboxState(kOpenForADSState, slot) {}
    void Enter() override;
    void Exit() override;
    void OnClick() override;
    float AbsenceLootboxTime(float absenceSeconds, int lootboxStateIndex, int lootIndex, bool isConnection) override;
    void ShowRewardAndGetLootbox();
};

class LootboxNoConnectionState : public LootboxState {
public:
    explicit LootboxNoConnectionState(LootboxSlot* slot) : LootboxState(kNoConnectionState, slot) {}
    void Enter() override;
    void Exit() override;
    void OnClick() override {}
    // Kept beside the open-by-advertisement state's; nothing calls it.
    void ShowRewardAndGetLootbox();
};

// The slot's pop-in when it is shown and its select pulse.
class SlotAnimator : public engine::Behaviour {
public:
    bool _isShowScaling = false;
    float _showTime = 0;
    bool _isScaleSelecting = false;
    float _selectingTime = 0;

    void OnEnable() override;
    void Update() override;
    // Starts the select pulse only when neither animation runs.
    void ShowSelectAnimation();
};

// The slot's picture: which of its parts show in each state.
class LootBoxUIView : public engine::Behaviour {
public:
    engine::Button* _button = nullptr;
    engine::GameObject* _empty = nullptr;
    engine::GameObject* _box = nullptr;
    engine::GameObject* _timer = nullptr;
    engine::GameObject* _noInternetConnectionInfo = nullptr;
    engine::GameObject* _startTimerButton = nullptr;
    engine::GameObject* _ADSOpenButton = nullptr;
    engine::GameObject* _openButton = nullptr;
    engine::GameObject* _loadingImage = nullptr;
    engine::Text* _openForADSText = nullptr;
    engine::Image* _openForADSImage = nullptr;
    engine::Image* _boxImage = nullptr;
    engine::Image* _ADSOpenButtonImage = nullptr;
    engine::Text* _lootTimeText = nullptr;
    SlotAnimator* _slotAnimator = nullptr;
    // The ready slot's wobble; headless it is a flag and the box picture's turn.
    bool _slotAnimationPlaying = false;
    bool _isLoadingActive = false;
    bool IsCanOpen = false;
    bool IsEmpty = true;
    // The box picture's name, as the slot's kind gives it.
    std::string _boxSprite;

    void Awake() override;
    void LateUpdate() override;

    void SetButtonInteractable(bool value);
    void Show(engine::GameObject* part, bool value);
    void LoadingImageActive(bool active);
    // The box picture and the opening-time text ("5S" or "2H") of the slot's kind.
    void SetSpriteByMaxLootboxTime(int timeToOpen);
    void PlaySlotAnimation();
    void StopSlotAnimation();

    LootboxSlot* _slot = nullptr;
};

class LootboxSlot : public engine::Behaviour {
public:
    static constexpr int ADSSkipPrice = 30;

    // ---- scene references
    ShopController* _mainShop = nullptr;
    LootBoxInfoPanel* _lootBoxInfoPanel = nullptr;
    RewardShowCounter* _rewardShowCounter = nullptr;
    TutorialManager* _tutorialManager = nullptr;

    LootboxSO* _lootboxSO = nullptr;  // stays set after the slot is emptied
    // Raised when a rewarded advertisement of this slot was watched to its end, before the box
    // opens (the scene counts it with the advertisement show counter).
    engine::SceneEvent<> OnAdvertisementWatched;
    std::string AdsText;
    int LootBoxIndex = 0;
    LootboxSlotsController* _lootboxSlotsController = nullptr;
    LootBoxUIView* _lootBoxUIView = nullptr;
    PersonalLootboxTimer* _personalLootboxTimer = nullptr;

    LootboxState* ActualState() const { return _actualState; }
    LootboxSlotsController* SlotsController() const { return _lootboxSlotsController; }
    LootBoxUIView* View() const { return _lootBoxUIView; }
    PersonalLootboxTimer* Timer() const { return _personalLootboxTimer; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SlotInit(LootboxSlotsController* controller);
    void SetState(LootboxState* state);
    void SetStateWithoutSave(LootboxState* state);
    void SetEmptyState();
    void SetReadyState();
    void SetNoConnectionState();
    void SetLootboxTimerWaitState();
    void SetADSOpenState();
    void StartTimerAndSetTimerActiveState(int time, bool isAbsence);
    void Load(int lootboxStateID, int itemID, bool isShortlootbox);
    // The state of an index 0..4; any other gives the no-connection state.
    LootboxState* GetState(int index);
    void SetLoot(LootboxSO* lootboxSO) { _lootboxSO = lootboxSO; }

    int GetGemPrice() const;
    float DividedPriceByTime() const;

    // The slot button's click and the pop-up's open button.
    void OnLootboxClick();

    void PrepareADSStartCoroutine();
    void PrepareADSStopCoroutine();

    // The slot holds a box of the short kind by its saved record.
    bool IsRecordShort() const;
    // The slot's record as a save would write it now equals the one last saved: a state
    // change that leaves the record as it is (a restore into the saved state) writes nothing.
    bool IsRecordAsSaved() const;

private:
    engine::IEnumerator PrepareADS();
    void BuildStates();

    std::unique_ptr<LootboxEmptyState> _lootboxEmptyState;
    std::unique_ptr<LootboxWaitForTimerStartState> _lootboxWaitForTimerStartState;
    std::unique_ptr<LootboxTimerActiveState> _lootboxTimerActiveState;
    std::unique_ptr<LootboxReadyState> _lootboxReadyState;
    std::unique_ptr<LootboxOpenForADSState> _lootboxOpenForADSState;
    std::unique_ptr<LootboxNoConnectionState> _lootboxNoConnactionState;
    LootboxState* _actualState = nullptr;
    engine::Coroutine _prepareADS{};
    bool _prepareRunning = false;
    // The poll was asked for while the slot's object was inactive: it starts when it is shown.
    bool _prepareWanted = false;
};

}  // namespace Tolvern
