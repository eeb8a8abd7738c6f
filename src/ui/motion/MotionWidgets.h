#pragma once
// Decorative widgets that move, spin, scale or tint one object by a formula each frame on game
// time (unless noted): spinners, a pulsing scale, a ping-pong mover, drifting clouds and
// backgrounds, twinkling sparkles built from images, a safe-area fitter and a text backdrop.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

// Turns -60 degrees a second about z.
class LoadRotator : public engine::Behaviour {
public:
    float Angle() const { return _angle; }

protected:
    void Update() override;

private:
    float _angle = 0;
};

// Turns about z at its speed and direction, kept within (-360, 360].
class UIRotator : public engine::Behaviour {
public:
    float _rotateSpeed = 90;
    float _rotateDirection = 1;
    float Angle() const { return _angle; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _angle = 0;
};

// Pulses its scale around a default on a sine.
class UIScaleWave : public engine::Behaviour {
public:
    engine::Vector3 _defaultScale{1, 1, 1};
    float _speed = 1;
    float _amplitude = 0.05f;

protected:
    void OnEnable() override { _t = 0; }
    void Update() override;

private:
    float _t = 0;
};

// Drifts along x at its speed; from below -6 it comes back in at 6.
class CloudeMove : public engine::Behaviour {
public:
    float _speed = -0.5f;

protected:
    void Update() override;
};

// A scrolling pattern: moves diagonally and jumps back once it has gone a tile's width.
class BackPanelAnimation : public engine::Behaviour {
public:
    float _speed = 20;
    int _distanceWhenSwitch = 100;

protected:
    void Update() override;

private:
    float _d = 0;
};

enum class Axis { Forvard = 0, Right = 1, Up = 2 };

// Moves back and forth along one of its axes around where it was set up, on real time.
class PingPongMover : public engine::Behaviour {
public:
    Axis _moveAxis = Axis::Up;
    float _amplitude = 10;
    float _frequency = 0.5f;
    bool _rangeStartPosition = false;
    bool _enableOnAwake = true;

    void EnabelMove(bool on) { _moving = on; }
    // After a change of the axis or the amplitude: the bounds around the current position.
    void Rebuild();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _min, _max;
    float _t = 0.5f;
    bool _moving = false;
};

// The rectangle spans the screen's safe area across and the whole height.
class SafeAreaFitter : public engine::Behaviour {
protected:
    void Awake() override;
};

// The rectangle is as wide as its text and 50 high.
class TextBackground : public engine::Behaviour {
public:
    engine::Text* _text = nullptr;

protected:
    void Update() override;
};

// Twinkles: each child image scales and fades by its life curves, spins, and reappears at a
// random spot around the centre every life.
class StarParticle : public engine::Behaviour {
public:
    float _speed = 1;
    float _rotateSpeed = 90;
    float _minRadiusSpawn = 20;
    float _maxRadiusSpawn = 80;
    float _minSize = 0.5f;
    float _maxSize = 1;
    // Size and colour over a life 0..1 (stand-ins of the scene's curve and gradient: up and down).
    float SizeByLifeTime(float t) const;
    engine::Color ColorByLifeTime(float t) const;
    engine::Color _color{1, 1, 0.8f, 1};

    void StartAnimation() { _running = true; }
    bool IsRunning() const { return _running; }
    int Count() const { return static_cast<int>(_items.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Item {
        engine::Transform* transform = nullptr;
        engine::Image* image = nullptr;
        float time = 0;
        float size = 1;
    };
    std::vector<Item> _items;
    bool _running = false;
};

}  // namespace Tolvern
