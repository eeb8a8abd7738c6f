/*
 * Reads raw touches every frame for two separate components: a round swim button that remembers
 * its touch by list index, and a tracker of touch 0 that offers position, movement and short-lived
 * press and release flags. Indices shift when an earlier touch leaves the list, so
 * SwimButton::Update has to adjust the one it holds.
 */
#include "characters/Input/SwimButton.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {
bool Over(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void SwimButton::Awake() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* p = transform()->parent();
    _parent = p ? p->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true)) _camera = canvas->worldCamera;
    // Measured once; without a rect the radius is 0 and no touch counts as inside.
    _radius = _rect ? _rect->rect().height / 2 : 0;
}

void SwimButton::Update() {
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        engine::Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began) continue;
        Vector2 local;
        // The touch is converted into the parent's space and compared with the anchored position,
        // which fits only while the button's anchors are centred.
        bool inside = _rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_parent, t.position,
                                                                                               _camera, &local) &&
                      (local - _rect->anchoredPosition).magnitude() < _radius;
        if (inside) {
            _holdFinger = i;
            _isHold = true;
            if (_enableHint) ShowHint(false);
        } else if (i == 0 && _holdFinger == 0) {
            _holdFinger = 1;
        }
    }
    if (!_isHold) return;
    // The range check comes first, so a touch gone from the list is not looked up but counts as
    // released.
    if (_holdFinger >= n || Over(Input::GetTouch(_holdFinger).phase)) {
        _isHold = false;
        if (_enableHint) ShowHint(true);
    } else if (_holdFinger == 1 && Over(Input::GetTouch(0).phase)) {
        _holdFinger = 0;
    }
}

void SwimButton::EnableHint(bool enable) {
    _enableHint = enable;
    ShowHint(enable && !_isHold);
}

void SwimButton::ShowHint(bool show) {
    if (_hint) _hint->SetActive(show);
}

void TouchController::Start() {
    _camera = engine::Camera::main();
    Input::multiTouchEnabled(true);
    float h = static_cast<float>(engine::Screen::height);
    // Both axes use the height: at 1080, y = 540 becomes 50. A screen without height scales
    // everything to 0.
    float s = h > 0 ? 100.0f / h : 0.0f;
    _scale = Vector2(s, s);
}

void TouchController::Update() {
    if (Input::touchCount() < 1) return;
    engine::Touch t = Input::GetTouch(0);
    engine::EventSystem* es = engine::EventSystem::current();
    if (es && es->IsPointerOverGameObject(t.fingerId)) return;
    Vector2 scaled = Vector2::Scale(t.position, _scale);
    switch (t.phase) {
        case TouchPhase::Began:
            IsTouch = IsHold = true;
            _startPosition = _previousPosition = scaled;
            _offset = Vector2(0, 0);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!IsHold) break;
            // Previous minus current: a finger going from 50 to 53 gives -3.
            _offset = _previousPosition - scaled;
            _previousPosition = scaled;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (IsHold) Reset();
            break;
    }
}

void TouchController::Reset() {
    IsHold = false;
    IsUnTouch = true;
}

// Clears both flags after the Update calls, so they last only for the frame that set them.
void TouchController::LateUpdate() { IsTouch = IsUnTouch = false; }

Vector2 TouchController::GetTouchPosition() const { return Vector2::Scale(GetPosition(), _scale); }

Vector2 TouchController::GetPosition() const {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    engine::Vector3 m = Input::mousePosition();
    return Vector2(m.x, m.y);
}

engine::Vector3 TouchController::GetWorldPosition(float zDistance) const {
    Vector2 p = GetPosition();
    // Without a camera the screen point is returned unconverted, with zDistance as z.
    return _camera ? _camera->ScreenToWorldPoint(engine::Vector3(p.x, p.y, zDistance)) : engine::Vector3(p.x, p.y, zDistance);
}

}  // namespace Tolvern
