#pragma once
// The single entry through which every part of the menu opens a loot box: box index 0 (gun
// box), 1 (cloth box) or 2 (large box). Opening shows the box, lets it generate and grant its
// contents, switches the menu into the box scene (cameras, light, hidden menu panels) and
// raises the static open event; CloseLootBox puts the menu back. Also the observer that
// forwards the two events to scene-wired events, and the cloth-box button with its counter
// and progress bar.
#include <vector>

#include "engine/core/GameState.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Tolvern {

class CameraView;
class LightSettings;
class LootBox;
class LootContainer;
class LootboxAnalytic;
class LootboxSlotsController;
class MultiplyLootSO;
class SoundHolder;
class TutorialProvider;
class Wallet;

class BoxContainer : public engine::Behaviour {
public:
    static inline BoxContainer* Instance = nullptr;
    static inline engine::StaticEvent<> OnLootBoxOpen;
    static inline engine::StaticEvent<> OnLootBoxClose;
    // The slot state the one-timer rule is re-applied with after an opening (an emptied slot).
    static constexpr int EmptySlotStateIndex = 0;

    SoundHolder* _sounds = nullptr;
    CameraView* _cameraView = nullptr;
    LootboxSlotsController* _lootboxSlotsController = nullptr;
    LightSettings* _lightSettings = nullptr;
    Wallet* _wallet = nullptr;
    LootboxAnalytic* _lootboxAnalytic = nullptr;
    TutorialProvider* _tutorialProvider = nullptr;
    engine::GameObject* _walletPanelToDisabling = nullptr;
    std::vector<engine::GameObject*> _mainManuPanels;
    engine::GameObject* _avaliableLootBoxButtonGroup = nullptr;
    std::vector<LootBox*> _lootBoxes;
    LootBox* _lootBox = nullptr;
    int _selectedLootBoxIndex = 0;

    LootContainer* GetLootContainer(int lootboxIndex) const;
    // Whether OpenBoxByIndex would open that box now: no box is shown and the index has one.
    bool CanOpenBox(int lootboxID) const;
    // Refused (with a log line, answering false) while a box is shown, and for an index no box
    // has: nothing is granted then, and the caller takes no price for it. An opening's saves
    // (its counters and its contents, generated over the next fixed step) are committed to the
    // store together, with whatever the caller's own batch around the call holds (its payment).
    bool OpenBoxByIndex(int lootboxID, bool isFirstLootboxInHeroWay, bool isInHeroWay);
    void PrepareLootboxScene(int lootboxID);
    void CloseLootBox();
    void OnOpenBoxByLiitleLootboxButtonClick(int slotNumber, int lootboxID, bool isFirstLootboxInHeroWay,
                                              bool isInHeroWay);
    bool IsClothLootboxTutorial() const;
    // A box is shown (between OpenBoxByIndex and CloseLootBox).
    bool IsBoxShown() const { return _isShown; }

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _isShown = false;
};

class BoxContainerObserver : public engine::Behaviour {
public:
    engine::SceneEvent<> _onLootBoxOpen;
    engine::SceneEvent<> _onLootBoxClose;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Opened() { _onLootBoxOpen.Invoke(); }
    void Closed() { _onLootBoxClose.Invoke(); }
    engine::EventToken _open{}, _close{};
};

class ProgressbarView : public engine::Behaviour {
public:
    static constexpr const char* ReadyAnimationName = "ClothLootboxReady";
    static constexpr const char* IdleAnimationName = "ClothLootboxIdle";
    engine::RectTransform* _progressSlide = nullptr;
    engine::Animation* _lootboxAnimation = nullptr;
    engine::Image* _progressImage = nullptr;
    engine::Color _notReadyColor{1, 0.8f, 0, 1};
    engine::Color _readyColor{0, 0.85f, 0.2f, 1};
    bool _isAnimationPlaying = false;
    bool _isComingSoonStatus = false;

    static float FillInset(float value);
    static void FilAmmount(engine::RectTransform* rect, float value);
    void SetProgress(float value);
    void SetIsComingSoonStatus(bool status);

protected:
    void OnEnable() override;
};

class ClothLootboxView : public engine::Behaviour {
public:
    engine::Image* _lootboxImage = nullptr;
    engine::GameObject* _comingSoonText = nullptr;
    engine::Text* _lootboxCount = nullptr;
    ProgressbarView* _progressbarView = nullptr;
    const engine::Sprite* _activeLootboxSprite = nullptr;
    const engine::Sprite* _disabledLootboxSprite = nullptr;
    const engine::Sprite* _shownSprite = nullptr;

    void SetCountText(int lootboxCount, int maxCount);
    void SetIsAnyItemClosed(bool isAnyClosed);
};

class ClothLootboxButton : public engine::Behaviour {
public:
    static constexpr const char* NotEnoughtAnimationName = "ClothLootboxNotEnough";
    SoundHolder* _sounds = nullptr;
    MultiplyLootSO* _clothLootboxSO = nullptr;
    BoxContainer* _boxContainer = nullptr;
    engine::Button* _clothButton = nullptr;
    ClothLootboxView* _clothLootboxView = nullptr;
    engine::Animation* _animation = nullptr;

    int _lootboxCount() const;
    int _maxCountToUpgrade() const;
    bool _isCanUpgrade() const;

    bool SetIsAnyItemClosed();
    void OnButtonClick();
    void Upgrade();
    void AddLootboxCards();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshCount();
    engine::EventToken _upgradeToken{};
    bool _subscribed = false;
};

}  // namespace Tolvern
