#pragma once
// The cups that fly into the strip when a match's cups arrive: they burst out from the effect's
// position, slow down, then home in on the target and shrink away, with rising hide sounds.
// The first cup to arrive raises OnCoinFinishFly once per shot.
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class SoundHolder;

struct CupPhysic {
    engine::TrailRenderer* Trail = nullptr;
    float TweenTime = 0;
    engine::Vector3 DefaultScale{1, 1, 1};
    int RotationSign = 0;
    engine::Transform* RectTransform = nullptr;
    engine::Vector3 StartLerpPosition;
    engine::Vector3 StartLerpLocalEuler;
    engine::Vector2 Direction;
    float Speed = 0;
    float LerpTime = 0;
    bool IsGoSmall = false;
    bool IsMoving = false;
    bool IsTweening = false;
    bool Stopped = false;   // the first step at speed 0 is done
    bool PassedHide = false;
};

class CupParticles : public engine::Behaviour {
public:
    static constexpr float kStartDelay = 0.5f;

    // --- scene values
    SoundHolder* _sounds = nullptr;  // the cups' appear, fly and hide sounds
    engine::Transform* _moveTo = nullptr;
    float _shineSpeed = 10;

    // Its listener is assigned (Set), never added: one flight end per shot.
    engine::Event<bool> OnCoinFinishFly;

    void Shoot();
    bool IsFlying() const { return _isFlying; }
    const std::vector<CupPhysic>& Cups() const { return _cupPhysics; }
    float Pitch() const { return _pitch; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void StartFlight();
    void StepCup(CupPhysic& cup, float dt);

    std::vector<CupPhysic> _cupPhysics;
    float _pitch = 1;
    bool _isFinishActionInvoked = false;
    bool _isFlying = false;
    bool _isNeedPlayCupSound = false;
    bool _isFlySoundPlayed = false;
};

}  // namespace Tolvern
