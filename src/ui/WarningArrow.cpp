/*
 * Keeps an arrow near the screen edge for a world point and fades it by where that point falls on
 * the canvas. EnableWarnimg sets the target and the bounds, so it must come before Step; Update
 * then runs Step while the warning is active. The angle and the on-screen test use the unclamped
 * position, and only the placing is clamped.
 */
#include "ui/WarningArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/CamerasController.h"

namespace Tolvern {

void WarningArrow::Start() {
    if (!_camera) _camera = CamerasController::GetLevelCamera();
    DisableWarning();
    engine::Debug::Log("WarningArrow");
}

void WarningArrow::EnableWarnimg(engine::Vector3 position) {
    const engine::Vector2 size = _canvasTransform ? _canvasTransform->rect().size() : engine::Vector2(1920, 1080);
    const float w = size.x, h = size.y;
    // For 1920 x 1080 the arrow stays within x -920..920 and y -500..440. std::clamp needs a
    // minimum not above its maximum, so the canvas must be at least 80 wide and 140 high.
    _minBounds = {-w / 2 + 40, -h / 2 + 40};
    _maxBounds = {w / 2 - 40, h / 2 - 100};
    _minShowBounds = {-w / 2 - _showOffset, -h / 2 - _showOffset};
    _maxShowBounds = {w / 2 + _showOffset, h / 2};
    _warningPosition = position;
    _isActive = true;
}

void WarningArrow::DisableWarning() {
    _isActive = false;
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

bool WarningArrow::IsInScreenBounds(float x, float y) const {
    return _minShowBounds.x < x && x < _maxShowBounds.x && _minShowBounds.y < y && y < _maxShowBounds.y;
}

void WarningArrow::Update() {
    if (_isActive) Step(engine::Time::deltaTime());
}

void WarningArrow::Step(float delta) {
    if (_camera) {
        engine::Vector3 screen = _camera->WorldToScreenPoint(_warningPosition);
        if (screen.z <= 0) screen = {-screen.x, -screen.y, 0};
        engine::Vector2 local;
        if (_canvasTransform &&
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_canvasTransform, {screen.x, screen.y},
                                                                             _camera, &local))
            _arrowPosition = local;
    }
    const float x = _arrowPosition.x, y = _arrowPosition.y;
    // atan2(x, y) measures from straight up, so a target above gives 180 degrees, one to the right
    // 90 and one below 0.
    if (_arrowTransform)
        _arrowTransform->transform()->SetLocalEulerAngles({0, 0, 180 - std::atan2(x, y) * engine::Mathf::Rad2Deg});
    if (_recttransform)
        _recttransform->anchoredPosition = {std::clamp(x, _minBounds.x, _maxBounds.x), std::clamp(y, _minBounds.y, _maxBounds.y)};
    const bool inside = IsInScreenBounds(x, y);
    float alpha = _canvasGroup ? _canvasGroup->alpha : 0;
    // A flag changed here counts from the next step on; this one still fades the old way. A delta
    // of 0.02 moves alpha by 0.1.
    if (_isVisible) {
        if (inside) _isVisible = false;
        alpha = std::min(alpha + kFadeRate * delta, 1.0f);
    } else {
        if (!inside) _isVisible = true;
        alpha = std::max(alpha - kFadeRate * delta, 0.0f);
    }
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

}  // namespace Tolvern
