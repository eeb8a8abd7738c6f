/*
 * Forwards pointer events on a screen area to the character rotator and slides that area between
 * its menu and shop positions. Without a rotator the events are ignored.
 */
#include "economy/inventory/CharacterRotationField.h"

#include "characters/MenuCharacterRotator.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

void CharacterRotationField::SetMenuPosition() {
    if (_rectTransform) _rectTransform->anchoredPosition = {0, 0};
}

void CharacterRotationField::SetShopPosition() {
    if (_rectTransform) _rectTransform->anchoredPosition = {kShopX, 0};
}

void CharacterRotationField::OnPointerDown(engine::PointerEventData&) {
    if (_menuCharacterRotator) _menuCharacterRotator->OnStartRotate();
}

void CharacterRotationField::OnPointerUp(engine::PointerEventData&) {
    if (_menuCharacterRotator) _menuCharacterRotator->OnStopRotate();
}

void CharacterRotationField::OnDrag(engine::PointerEventData& eventData) {
    // The divisor is negative, so 30 pixels to the right give 30 / -1.5 = -20.
    if (_menuCharacterRotator) _menuCharacterRotator->OnRotate(eventData.delta.x / kDragPerTurn);
}

}  // namespace Tolvern
