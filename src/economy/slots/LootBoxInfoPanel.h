#pragma once
// The slot pop-up: one pop-up for all slots, showing one slot at a time: its box, its opening
// time, the running countdown, the start-timer button, the open button of a ready box, the gem
// price and the advertisement button the slot's state supplies. It follows the game clock's
// connection.
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

class LootboxSlot;
class LootboxState;
class SlotAnimator;
class RewardShowCounter;
class SoundHolder;

class LootBoxInfoPanel : public engine::Behaviour {
public:
    // ---- scene values
    SoundHolder* _sounds = nullptr;  // the button clicks and the ready box's slot clip
    engine::Button* _ADSButton = nullptr;
    SlotAnimator* _ADSButtonAnimator = nullptr;
    engine::GameObject* _startTimerButton = nullptr;
    engine::Button* _startButton = nullptr;  // the button on _startTimerButton
    engine::GameObject* _readyButton = nullptr;
    engine::Text* _timeStartInfo = nullptr;
    engine::GameObject* _startText = nullptr;
    engine::Text* _timer = nullptr;
    engine::GameObject* _timerPanel = nullptr;
    engine::GameObject* _noInternetPanel = nullptr;
    engine::Image* _lootBoxImage = nullptr;
    std::string _lootBoxSprite;  // the shown box picture's name
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    engine::Event<> OnEnablePanel;
    engine::Event<> OnDisablePanel;

    void Awake() override;
    void OnDestroy() override;

    void OnPanelOpen(LootboxSlot* lootboxSlot, LootboxState* lootboxState, std::function<void()> buttonAction,
                     std::function<void()> ADSButtonAction);
    void OnButtonClose();
    void OnOpenButtonClick();
    void OpenWithOtherStates();
    void SetTimerText(const std::string& time, LootboxSlot* lootboxSlot);
    void TimerFinish();
    // Binds nothing: no control reaches the gem purchase.
    void SetGemButtonEvent(std::function<void()> action) {}
    void SetCanvasEnabled(bool active);
    void SetLargePanel();
    void SetSmallPanel();
    void OpenButtonEnabled();
    void OpenButtonDisabled();
    void OnInternetEnabled(const std::string& actualTime);
    void OnInternetDisabled();
    void ADSButtonPrepairingFor();
    void ADSButtonReady();
    void SetADSButtonActive(bool) {}

    LootboxSlot* GetActualLootboxSlot() const { return _lootboxSlot; }
    bool IsPanelOpen() const;
    bool IsCanOpen() const { return _isCanOpen; }
    bool IsLarge() const;
    bool IsADSLoaded() const { return _isADSLoaded; }

private:
    engine::IEnumerator PrepareADS();
    void StopPrepareADS();
    void RemoveButtonListeners();

    LootboxSlot* _lootboxSlot = nullptr;
    bool _isADSLoaded = false;
    bool _isCanOpen = false;
    bool _preparing = false;
    engine::Coroutine _prepare{};
    engine::EventToken _enableToken = 0;
    engine::EventToken _disableToken = 0;
};

// The pop-up's gem price label: follows the shown slot's countdown while the pop-up is open.
class GemsButton : public engine::Behaviour {
public:
    engine::Text* _priceText = nullptr;
    LootBoxInfoPanel* _lootboxInfoPanel = nullptr;

    void Start() override;
    void OnDestroy() override;
    void SetPriceByTime();
    void PanelEnabled();
    void PanelDisabled();

private:
    engine::EventToken _onEnable = 0, _onDisable = 0, _onTick = 0;
    LootboxSlot* _followed = nullptr;
};

// An advertisement button that shows the allowance of the show counter ("1/3").
class RewardButton : public engine::Behaviour {
public:
    RewardShowCounter* _rewardShowCounter = nullptr;
    engine::Button* _button = nullptr;
    engine::Text* _ADSButtonText = nullptr;
    engine::Text* _revardCount = nullptr;
    engine::Image* _ADSButtonImage = nullptr;
    engine::GameObject* _loadImage = nullptr;
    SlotAnimator* _slotAnimator = nullptr;
    bool _isADSLoaded = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ADSButtonPrepairingFor();
    void ADSButtonReady();
    void IsHavePowerForRewardWatch();
    void IsHaveNotPowerForRewardWatch();
    void OnTimer();

private:
    engine::IEnumerator PrepareADS();
    void ShowCount();
    engine::EventToken _onTimer = 0;
    engine::Coroutine _prepare{};
    bool _preparing = false;
};

}  // namespace Tolvern
