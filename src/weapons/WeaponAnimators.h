#pragma once
// The guns' small procedural kicks and the team colours of their particle effects, reached
// through the events the gun templates bind (shooting started, shot, team set).
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystemRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

// The animator of a gun without a kick of its own: it does nothing.
class WeaponAnimator : public engine::Behaviour {};

// The blob gun's kick: out to the shoot position and back over the change duration in a sine
// bump, the bump's share of the shoot rotation raised for an arm rig.
class BloblobberAnimator : public engine::Behaviour {
public:
    engine::Transform* _animateTransform = nullptr;
    engine::Vector3 _defaultPosition;
    engine::Vector3 _shootPosition;
    float _positionChangeDuration = 0.2f;
    engine::Vector3 _defaultRotation;  // not read
    float _shootRotation = 0;          // degrees
    engine::Event<float> OnAngleSet;

    void StartAnimateGun();
    void ToDefault();
    bool IsAnimating() const { return _isAnimatingGun; }

protected:
    void Update() override;
    void OnDisable() override { ToDefault(); }

private:
    float _time = 0;
    bool _isAnimatingGun = false;
};

// The pistol's jiggle while its stream runs: back by up to _amplitude in |sin|, _speed radians
// a second; enabled by the pistol while its shot effect runs.
class PistolAnimator : public engine::Behaviour {
public:
    engine::Transform* _pistolTransform = nullptr;
    engine::Vector3 _defaultPosition;
    float _amplitude = 0.1f;
    float _speed = 10;

    float AnimationTime() const { return _animationTime; }

protected:
    void OnEnable() override { _animationTime = 0; }
    void OnDisable() override;
    void Update() override;

private:
    float _animationTime = 0;
    static constexpr float _2pi = 6.2831855f;
};

// The sniper rifle's kick: out to the shoot position and back in 0.1 s.
class SniperRiffleAnimator : public engine::Behaviour {
public:
    engine::Transform* _rifleTransform = nullptr;
    engine::Vector3 _defaultPosition;
    engine::Vector3 _shootPosition;

    void AnimateShoot() {
        _shootTime = 0;
        _isShoot = true;
    }
    bool IsShooting() const { return _isShoot; }

protected:
    void Update() override;

private:
    float _shootTime = 0;
    bool _isShoot = false;
};

// Team splash colours on a particle effect's material.
class ParticlesColorChanger : public engine::Behaviour {
public:
    engine::ParticleSystemRenderer* _particleRenderer = nullptr;
    void SetTeam(Team team);
};

}  // namespace Tolvern
