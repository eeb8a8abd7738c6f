#pragma once
// The touch area over the menu character: pointer down and up start and stop its turn, a
// horizontal drag turns it.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Tolvern {

class MenuCharacterRotator;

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

}  // namespace Tolvern
