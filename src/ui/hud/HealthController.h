#pragma once
// A stand-alone health bar: a fast fill that follows a hit at a full bar per second and a
// slower trailing fill that starts half a second later (at once while a trail still runs).
#include "engine/math/Gradient.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace Tolvern {

class HealthController : public engine::Behaviour {
public:
    static constexpr float kTrailDelay = 0.5f;
    static constexpr float kTrailSpeed = 0.6f;
    static constexpr float kTestHit = 15;

    // --- scene values
    float _maxHealth = 100;
    engine::Image* _fastFrame = nullptr;
    engine::Image* _slowFrame = nullptr;
    engine::Gradient _gradient;

    void Hit(float damageAmount);
    float Health() const { return _health; }
    bool IsTrailing() const { return _running; }
    // One frame of the bar's routine.
    void Step(float delta);

protected:
    void Awake() override;
    // The bar's routine; in developer builds also A (full health) and Space (a hit).
    void Update() override;

private:
    void UpdateColors();
    void Restore();
    float _health = 100;
    bool _running = false;
    float _delayEnd = 0;
    float _target = 1;
    float frameRounded = 0;
    float healthRounded = 0;
};

}  // namespace Tolvern
