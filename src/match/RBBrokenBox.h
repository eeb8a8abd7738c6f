#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tolvern {

// One fragment of a broken box: it flies off, shrinks away in its last moments and dies.
class RBBrokenBoxPart : public engine::Behaviour {
public:
    // --- template values
    float _scaleDuration = 0.15f;

    engine::Rigidbody* Rigidbody() const { return _rigidbody; }
    bool IsAlive() const { return _isAlive; }
    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float lifeTime);
    // `time`: seconds since the break.
    void UpdatePart(float time);

protected:
    void Awake() override;

private:
    engine::Transform* _transform = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    float _lifeTime = 0;
    bool _isAlive = false;
};

// The broken look of a loot box: its parts blown apart from the box's middle, each fading at its
// own time; once all are gone the broken box hides itself and says so.
class RBBrokenBox : public engine::Behaviour {
public:
    static constexpr float kExplosionForce = 300;
    static constexpr float kExplosionRadius = 10;

    // --- template values
    std::vector<RBBrokenBoxPart*> _parts;
    float _partLIfeTime = 1.5f;
    float _partLifeTimeRange = 0.3f;

    // Raised when every part has faded (the box hides its root then).
    engine::Event<> _onBrakingDone;

    void ShowDestory();
    // Makes the fragments' world entries ahead (set-up): they first enter the world when the
    // box breaks in play.
    void ReserveWorldEntries();

    void Update() override;

protected:
    void Awake() override;

private:
    float _time = 0;
};

}  // namespace Tolvern
