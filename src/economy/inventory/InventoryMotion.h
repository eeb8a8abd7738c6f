#pragma once
// The small motion pieces around the inventory screen: the menu camera's glide to the screen and
// back, the touch area that turns the menu character, a sliding panel and a grid resizer; and two
// empty placeholders of the slot editing tools.
#include <functional>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tolvern {

class CustomGridLayoutGroup;
class CustomLayoutGroup;
class MenuCharacterRotator;
class ShopItem;

// Glides the menu camera between its menu and its inventory pose (local positions).
class CameraMover : public engine::Behaviour {
public:
    engine::Vector3 _defaultPosition{0, 0, 0};
    engine::Vector3 _shopPosition{0, 0, 0};
    float _moveDuration = 0.5f;  // seconds
    engine::Transform* _transform = nullptr;
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _targetPos{0, 0, 0};
    bool _isMove = false;
    float _time = 0;

    // Each move starts from the stored pose, not from where the camera is.
    void MoveToShop();
    void MoveToDefault();
    bool IsMoving() const { return _isMove; }

protected:
    void Awake() override;
    void Update() override;
};

// The touch area over the menu character: a horizontal drag turns it.
class CharacterRotationField : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IDragHandler {
public:
    // Canvas pixels of horizontal drag per unit of turn (a drag to the right turns negative).
    static constexpr float kDragPerTurn = -1.5f;
    static constexpr float kShopX = -311;

    engine::RectTransform* _rectTransform = nullptr;
    MenuCharacterRotator* _menuCharacterRotator = nullptr;

    void SetMenuPosition();
    // The area moves left with the character while the inventory is open.
    void SetShopPosition();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
};

// A panel that slides in by its width (show) or back out (hide). Its per-frame step runs only
// while the component is enabled, which it turns off itself when created and after each slide.
class ShopMover : public engine::Behaviour {
public:
    float _moveDuration = 0.3f;
    engine::RectTransform* _rectTransform = nullptr;
    float _width = 0;
    float _startPos = 0;
    float _targetXpos = 0;
    float _time = 0;
    engine::Event<> onShopShow;
    engine::Event<> onShopHide;

    void Show();
    void Hide();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Event<>* _onAnimationDone = nullptr;
};

// Relays a slot grid in column mode, then its own layout group.
class SlotScaler : public engine::Behaviour {
public:
    engine::Transform* _slot = nullptr;
    int _constraintCount = 0;  // editor values, not read
    float _top = 0, _bottom = 0, _cellSizeY = 0, _cellSpacingY = 0;
    CustomGridLayoutGroup* _slotCustomGridLayoutGroup = nullptr;
    CustomLayoutGroup* _customGridLayoutGroup = nullptr;
    bool _isActivate = false;

    bool IsEmptySlot() const;
    void Resize() {}
    void GridGroupRefresh();

protected:
    void Awake() override;
};

// Placeholder of the slot tools.
class SlotsManager : public engine::Behaviour {};

// An editing aid of the slot lists; it removes itself as soon as it is created.
class ShopSlotEditor : public engine::Behaviour {
public:
    ShopItem* _shopItem = nullptr;
    void* MoneyPurchase = nullptr;
    void* WinsPurchase = nullptr;
    void* RewardPurchase = nullptr;

protected:
    void Awake() override;
};

}  // namespace Tolvern
