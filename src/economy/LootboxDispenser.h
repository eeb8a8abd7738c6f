#pragma once
// After a won match: the box goes into the first empty main-menu slot and shows on the result
// screen; when every slot is full the box shows greyed with two choices, open it at once after
// a rewarded advertisement, or give it up.
#include <functional>
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tolvern {

class LevelController;
class LootboxSlotsController;

class LootboxDispenser : public engine::Behaviour {
public:
    // The tutorial step the menu tutorials stand at (kept in the preferences).
    static inline const std::string TutorialNumberKey = "TutorialNumber";

    // ---- scene values
    engine::GameObject* _lootBoxScene = nullptr;
    LevelController* _levelController = nullptr;
    engine::GameObject* _textMeshPro = nullptr;
    engine::Image* _boxImage = nullptr;
    std::string _boxSprite;  // the shown picture's name
    engine::GameObject* _adsButton = nullptr;
    engine::GameObject* _looseItButton = nullptr;
    engine::Text* _ADSButtonText = nullptr;
    engine::Image* _ADSButtonImage = nullptr;
    engine::GameObject* _loadImage = nullptr;
    engine::Transform* _lootBoxShine = nullptr;
    engine::SceneEvent<> OnShowLootBox;
    engine::SceneEvent<> OnHideLootBox;
    engine::SceneEvent<bool> OnSwitchButtons;
    std::function<void()> _onOpenedNow;
    bool _isADSLoading = false;
    bool _isPanelActive = false;
    float _animationTime = 0;

    void Awake() override;
    void Update() override;

    LootboxSlotsController* SlotsController() const;
    // True when the tutorial match is done and the menu tutorials are past their first step.
    bool IsCanAddLootbox() const;
    int GetIdOfEmptySlot() const;
    bool HasEmptySlot() const { return GetIdOfEmptySlot() != -1; }
    // Shows the loot-box scene object and puts a box of that kind into the first empty slot.
    void AddLootBox(int lootboxIndex);
    // Logs "TryShowlootboxIcon"; false when no box may be handed out.
    bool TryShowlootboxIcon(int lootboxIndex);
    void OnPanelClose();
    void OnADSButtonClick();
    void OpenLootboxWithADS(bool isADSShownFully);
    void OnOpenedNow(std::function<void()> callback) { _onOpenedNow = std::move(callback); }
    void SwitchButtons(bool state);
    void NormalLootboxIconShow() { SwitchButtons(false); }
    void ADSLootboxIconShow() { SwitchButtons(true); }

private:
    engine::IEnumerator EnablePoll();
    engine::IEnumerator DisablePoll();
};

// The box picture's pop-in on the result screen.
class LootboxDispenserAnimator : public engine::Behaviour {
public:
    engine::Transform* _lootBoxIcon = nullptr;
    engine::Transform* _lootBoxShine = nullptr;
    float _animationSpeed = 2;
    float _lootAmplitude = 3;
    float _lerpTime = 0;
    bool _isShowAnimation = false;

    void OnEnable() override;
    void Update() override;
};

// The box socket's size, larger while the two choice buttons show.
class LootBoxSocketSizeSetter : public engine::Behaviour {
public:
    static constexpr float kWidth = 247.89f;
    static constexpr float kDefaultHeight = 152;
    static constexpr float kHeightWithButtons = 202.23f;
    engine::RectTransform* _rectTransform = nullptr;
    void UpdateSize(bool hasButtons);
};

}  // namespace Tolvern
