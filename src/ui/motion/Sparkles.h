#pragma once
// Sparkle effects built from the child images of one object: a one-shot spray and looping
// streaks. Each child image gets a ParticleItem when the effect is created.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Tolvern {

// One child image of a sparkle effect and its motion state.
struct ParticleItem {
    engine::GameObject* Item = nullptr;
    engine::Image* Image = nullptr;
    float AnimationTime = 0;
    float _size = 1;
    engine::Vector3 _vectorMove;
    engine::Vector2 _sizeDelta;  // starts at zero
    float _speedMove = 0;

    // Uniform scale of s times the item's own size.
    void SetSize(float s);
    void SetColor(engine::Color c);
    // Turns about z by the item's time times the frame time times speed (degrees).
    void SetRotate(float speed);
    // The move vector falls by gravity and the item steps along it; both once a frame, not
    // scaled by the frame time.
    void Move(float gravity);
    // Along the item's own right direction at its speed, per second.
    void MoveForward();
    // Somewhere on a circle around the centre with a radius in [minR, maxR].
    void SetRandomPosition(float minR, float maxR);
    void SetRandomRotate(float r);
    // Upwards (or level) in a random direction at a random speed in [min, max].
    void SetRandomDirectionMove(float min, float max);
    // A rectangle of about x by y, drawn afresh, applied to the item's rectangle.
    void SetRandomSizeDelta(float x, float y);
    // The rectangle is the drawn size with v added to its height.
    void AddToWidth(float v);
    void SetSpeed(float min, float max);
    void SetRandomSize(float min, float max);
    void OnAnimationFinish(float minR, float maxR, float rotate, bool loop);

    void SetLocalPosition(engine::Vector3 p);
    void SetLocalRotationZ(float z);
};

// The child images of `owner`, one item each, in child order.
std::vector<ParticleItem> MakeParticleItems(engine::GameObject* owner);

// A one-shot spray: every item flies out from the centre, falls, spins, and grows and fades
// over its life; once all have lived their life they are back at the centre and the spray
// stops until started again.
class KnobParticles : public engine::Behaviour {
public:
    float _speed = 1;
    float _lifeTime = 1;
    float _sizeValue = 1;
    float _rotateSpeed = 90;
    float _gravity = 0.05f;
    float _minSpeedMove = 2;
    float _maxSpeedMove = 5;
    bool _isResetAnimation = false;
    engine::AnimationCurve _sizeByLifeTime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::Gradient _colorByLifeTime;

    // With _isResetAnimation set the items are first put back as at the start.
    void StartAnimation();
    bool IsRunning() const { return _running; }
    const std::vector<ParticleItem>& Items() const { return _items; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetItem(ParticleItem& item) const;
    std::vector<ParticleItem> _items;
    bool _running = false;
};

// Looping streaks: each item runs forward along its own direction, stretches and fades over its
// life, then starts again from the centre at a random angle, size and speed. Items start their
// lives 0.4 apart.
class ShineMoveParticles : public engine::Behaviour {
public:
    float _speed = 1;
    float _lifeTime = 1;
    float _sizeValue = 1;
    float _minSpeedMove = 200;
    float _maxSpeedMove = 400;
    engine::AnimationCurve _sizeByLifeTime = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve _widthByLifeTime = engine::AnimationCurve::Linear(0, 0, 1, 20);
    engine::Gradient _colorByLifeTime;

    void StartAnimation() { _running = true; }
    bool IsRunning() const { return _running; }
    const std::vector<ParticleItem>& Items() const { return _items; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleItem> _items;
    bool _running = false;
};

}  // namespace Tolvern
