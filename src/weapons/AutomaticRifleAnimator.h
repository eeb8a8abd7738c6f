#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

// The automatic rifle's and tommy gun's firing motion: the gun slides to its shoot position and
// kicks back once per shot interval while firing, then slides home.
class AutomaticRifleAnimator : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _animateTransform = nullptr;
    engine::Vector3 _defaultPosition;
    engine::Vector3 _shootPosition;
    float _shakeAmplitude = 0.1f;
    float _positionChangeDuration = 0.1f;
    float _shotFrequency = 0.05f;  // seconds per shot

    // Reached through the gun's scene-bound events.
    void StartAnimateGun();
    void StopAnimateGun();
    void SetShootFrequency(float frequency);

    float AnimatingFactor() const { return _animatingFactor; }
    bool IsAnimating() const { return _currentAnim == &AutomaticRifleAnimator::AnimatingGun; }

protected:
    void OnDisable() override { ToDefault(); }
    void Update() override;

private:
    using Step = void (AutomaticRifleAnimator::*)();
    void AnimatingGun();
    void BackToDefaultPosition();
    void ToDefault();
    void SetLocal(engine::Vector3 p);

    Step _currentAnim = nullptr;
    float _shakeSpeed = 0;
    float _shakeTime = 0;
    engine::Vector3 _currentPosition;
    float _2pi = 6.2831855f;
    float _animatingFactor = 0;
};
