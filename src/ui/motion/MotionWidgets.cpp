/*
 * Advances an angle, phase or distance by the frame's time, wraps it and writes the resulting pose
 * to a transform. PingPongMover and StarParticle first gather their bounds or children in Awake,
 * and a flag can hold either of them still. SafeAreaFitter and TextBackground size a rectangle
 * instead, the first once in Awake and the second on every frame.
 */
#include "ui/motion/MotionWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tolvern {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void LoadRotator::Update() {
    _angle -= 60 * engine::Time::deltaTime();
    if (_angle <= -360) _angle += 360;
    transform()->SetLocalEulerAngles({0, 0, _angle});
}

void UIRotator::OnEnable() {
    _angle = 0;
    transform()->SetLocalEulerAngles({0, 0, 0});
}

void UIRotator::Update() {
    _angle += engine::Time::deltaTime() * _rotateSpeed * _rotateDirection;
    // One correction a frame is enough while a step stays below a full turn: 500 degrees a second
    // at 1/30 s is about 17 degrees.
    if (_angle > 360) _angle -= 360;
    if (_angle < -360) _angle += 360;
    transform()->SetLocalEulerAngles({0, 0, _angle});
}

void UIScaleWave::Update() {
    // Capped at 1, where the sine is back at 0, so each pulse ends on the default scale before the
    // phase restarts.
    _t = std::min(_t + engine::Time::deltaTime() * _speed, 1.0f);
    // With the defaults the scale is 1.05 at a phase of 0.25 and 0.95 at 0.75.
    transform()->SetLocalScale(_defaultScale + engine::Vector3(1, 1, 1) * (_amplitude * std::sin(kTwoPi * _t)));
    if (_t >= 1) _t = 0;
}

void CloudeMove::Update() {
    engine::Vector3 p = transform()->localPosition();
    p.x += _speed * engine::Time::deltaTime();
    // At the default speed of -0.5 the way from 6 to -6 takes 24 s.
    if (p.x < -6) p.x = 6;
    transform()->SetLocalPosition(p);
}

void BackPanelAnimation::Update() {
    _d += engine::Time::deltaTime() * _speed;
    // With the defaults, 20 a second up to 100, the jump comes every 5 s.
    if (_d >= static_cast<float>(_distanceWhenSwitch)) _d = 0;
    transform()->SetLocalPosition({_d, _d, 0});
}

void PingPongMover::Awake() {
    // A phase of 0.5 is the _max end of the path, not its middle; a random phase keeps several
    // movers out of step.
    _t = _rangeStartPosition ? engine::Random::value() : 0.5f;
    Rebuild();
    _moving = _enableOnAwake;
}

// The present position becomes the middle of the path, so a call during the motion also shifts the
// path.
void PingPongMover::Rebuild() {
    engine::Vector3 axis = _moveAxis == Axis::Forvard ? transform()->forward()
                           : _moveAxis == Axis::Right ? transform()->right()
                                                      : transform()->up();
    const engine::Vector3 at = transform()->localPosition();
    _min = at - axis * _amplitude;
    _max = at + axis * _amplitude;
}

void PingPongMover::Update() {
    if (!_moving) return;
    _t = std::min(_t + engine::Time::unscaledDeltaTime() * _frequency, 1.0f);
    if (_t >= 1) _t = 0;
    // The quarter-turn shift gives 0 at phase 0, 0.5 at 0.25, 1 at 0.5 and 0 again at 1, so the
    // reset from 1 to 0 causes no jump.
    const float k = 0.5f + 0.5f * std::sin(kTwoPi * _t - kTwoPi / 4);
    transform()->SetLocalPosition(_min + (_max - _min) * k);
}

void SafeAreaFitter::Awake() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    const float w = static_cast<float>(engine::Screen::width);
    // The width is a divisor below, so a zero width must stop here.
    if (!rect || w <= 0) return;
    const engine::Rect area = engine::Screen::safeArea();
    // Pixels become fractions of the width: an area from 100 to 900 on a screen 1000 wide gives
    // 0.1 and 0.9.
    rect->anchorMin = {area.xMin() / w, 0};
    rect->anchorMax = {area.xMax() / w, 1};
}

void TextBackground::Update() {
    if (!_text) return;
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->sizeDelta = {_text->preferredWidth(), 50};
}

float StarParticle::SizeByLifeTime(float t) const {
    // The clamp gives size 0 to a child whose time is still negative, so it stays unseen until its
    // life begins.
    return std::sin(3.14159265f * std::clamp(t, 0.0f, 1.0f));
}

engine::Color StarParticle::ColorByLifeTime(float t) const {
    engine::Color c = _color;
    c.a = _color.a * SizeByLifeTime(t);
    return c;
}

void StarParticle::Awake() {
    _items.clear();
    for (int k = 0; k < transform()->childCount(); ++k) {
        engine::Transform* child = transform()->GetChild(k);
        Item item;
        item.transform = child;
        item.image = child->gameObject()->GetComponent<engine::Image>();
        // Staggers the children: at speed 1 the third starts at -0.6 and appears 0.6 s after the
        // start.
        item.time = -0.3f * static_cast<float>(k);
        _items.push_back(item);
    }
}

void StarParticle::Update() {
    if (!_running) return;
    const float dt = engine::Time::deltaTime();
    for (Item& item : _items) {
        item.time += dt * _speed;
        const float s = SizeByLifeTime(item.time) * item.size;
        item.transform->SetLocalScale({s, s, s});
        if (item.image) item.image->color = ColorByLifeTime(item.time);
        engine::Vector3 e = item.transform->localEulerAngles();
        // The spin grows with age, from nothing at birth to _rotateSpeed at the end of a life.
        e.z += item.time * dt * _rotateSpeed;
        item.transform->SetLocalEulerAngles(e);
        // The size has just been set to about 0, so the move to a new spot is not seen.
        if (item.time >= 1) {
            engine::Vector2 dir = engine::Random::insideUnitCircle();
            // A vector this short has no usable direction, so the child goes to the centre
            // instead.
            dir = dir.magnitude() > 1e-5f ? dir.normalized() : engine::Vector2(0, 0);
            const float r = engine::Random::Range(_minRadiusSpawn, _maxRadiusSpawn);
            item.transform->SetLocalPosition({dir.x * r, dir.y * r, 0});
            item.transform->SetLocalEulerAngles({0, 0, engine::Random::Range(-100.0f, 100.0f)});
            item.time = 0;
            item.size = engine::Random::Range(_minSize, _maxSize);
        }
    }
}

}  // namespace Tolvern
