/*
 * Eases the menu camera and the sliding panel between two stored ends: a start call sets the ends
 * and resets _time to zero, and Update advances _time to 1 and interpolates. The panel also
 * remembers which event to raise when the slide ends. The touch area keeps no drag state and
 * passes pointer events to the character rotator, while the slot scaler passes a refresh to its
 * two layout groups.
 */
#include "economy/inventory/InventoryMotion.h"

#include "characters/MenuCharacterRotator.h"
#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Layouts.h"

namespace Tolvern {

using TavrinTween::TTween;

// ---- the camera

void CameraMover::Awake() {
    _transform = transform();
    _transform->SetLocalPosition(_defaultPosition);
}

void CameraMover::MoveToShop() {
    _time = 0;
    _startPos = _defaultPosition;
    _targetPos = _shopPosition;
    _isMove = true;
}

void CameraMover::MoveToDefault() {
    _time = 0;
    _startPos = _shopPosition;
    _targetPos = _defaultPosition;
    _isMove = true;
}

void CameraMover::Update() {
    if (!_isMove || !_transform) return;
    // _time is a fraction of the move, not seconds: with a 0.5 s duration, a 0.1 s frame adds 0.2.
    // A duration of zero or less jumps straight to 1, which avoids dividing by it.
    _time = _moveDuration > 0 ? std::min(_time + engine::Time::deltaTime() / _moveDuration, 1.0f) : 1.0f;
    const float e = engine::Mathf::Clamp01(TTween::InOutSine(_time));
    _transform->SetLocalPosition(_startPos + (_targetPos - _startPos) * e);
    if (_time >= 1) _isMove = false;
}

// ---- the character's touch area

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
    // The divisor is negative, so the turn runs against the drag: 3 pixels to the right give 3 /
    // -1.5 = -2.
    if (_menuCharacterRotator) _menuCharacterRotator->OnRotate(eventData.delta.x / kDragPerTurn);
}

// ---- the sliding panel

void ShopMover::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    SetEnabled(false);
}

void ShopMover::Show() {
    _onAnimationDone = &onShopShow;
    _startPos = 0;
    _targetXpos = -_width;
    _time = 0;
    onShopShow.Raise();
    gameObject()->SetActive(true);
}

void ShopMover::Hide() {
    _onAnimationDone = &onShopHide;
    _startPos = -_width;
    _targetXpos = 0;
    _time = 0;
    onShopHide.Raise();
    gameObject()->SetActive(false);
}

void ShopMover::Update() {
    _time = _moveDuration > 0 ? std::min(_time + engine::Time::deltaTime() / _moveDuration, 1.0f) : 1.0f;
    const float k = engine::Mathf::Clamp01(TTween::OutSine(_time));
    // With a width of 300, Show runs x from 0 to -300, so k = 0.5 puts the panel at -150.
    if (_rectTransform) _rectTransform->anchoredPosition = {_startPos + (_targetXpos - _startPos) * k, 0};
    if (_time >= 1) {
        // Turned off before the event is raised, so a listener that enables the panel again is not
        // undone.
        SetEnabled(false);
        if (_onAnimationDone) _onAnimationDone->Raise();
    }
}

// ---- the grid resizer

void SlotScaler::Awake() {
    if (_slot && !_slotCustomGridLayoutGroup) _slotCustomGridLayoutGroup = _slot->GetComponent<CustomGridLayoutGroup>();
    if (!_customGridLayoutGroup) _customGridLayoutGroup = GetComponent<CustomLayoutGroup>();
}

bool SlotScaler::IsEmptySlot() const {
    // A missing slot counts as empty, so childCount is never called on null.
    return !_slot || _slot->childCount() == 0;
}

void SlotScaler::GridGroupRefresh() {
    if (_slotCustomGridLayoutGroup) _slotCustomGridLayoutGroup->SetRectTransformContentSizeColumn();
    if (_customGridLayoutGroup) _customGridLayoutGroup->SetRectTransformContentSize();
}

// ---- placeholders

void ShopSlotEditor::Awake() {
    engine::Object::Destroy(this);
}

}  // namespace Tolvern
