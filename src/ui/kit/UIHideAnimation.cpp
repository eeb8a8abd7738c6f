/*
 * Slides a panel from an offset point to its home position. Initialize works out both ends once
 * and builds the animation between them; StartHide moves the panel to the start and has the
 * WaitCustom runner play it.
 */
#include "ui/kit/UIHideAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/WaitCustom.h"

namespace Tolvern {

void UIHideAnimation::Initialize() {
    // Home is read only once, because on later calls the panel may stand at the offset point or
    // midway.
    if (_rectTransform) return;
    _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!_rectTransform) return;
    const engine::Vector2 home = _rectTransform->anchoredPosition;
    engine::Vector2 direction{0, 0};
    switch (_hideDirection) {
        case DirectionMove::Up: direction = {0, 1}; break;
        case DirectionMove::Down: direction = {0, -1}; break;
        case DirectionMove::Right: direction = {1, 0}; break;
        case DirectionMove::Left: direction = {-1, 0}; break;
    }
    // Home (10, 20), Up and distance 100 give a start of (10, 120).
    _startPosition = {home.x + direction.x * _distanceToMove, home.y + direction.y * _distanceToMove, 0};
    _targetPosition = {home.x, home.y, 0};
    _moveAnimation = std::make_unique<RectTransformAnimation>(_rectTransform, _startPosition, _targetPosition);
}

void UIHideAnimation::SetDefaultPositionShow() {
    Initialize();
    if (_rectTransform) _rectTransform->anchoredPosition = {_startPosition.x, _startPosition.y};
}

void UIHideAnimation::OnDestroy() {
    // The runner holds a raw pointer to the animation owned here.
    if (WaitCustom::Instance && _moveAnimation) WaitCustom::Instance->Remove(_moveAnimation.get());
}

void UIHideAnimation::StartHide() {
    SetDefaultPositionShow();
    if (WaitCustom::Instance && _moveAnimation) WaitCustom::Instance->Play(_moveAnimation.get(), 4);
}

}  // namespace Tolvern
