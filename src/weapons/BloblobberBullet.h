#pragma once
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern::Weapon {

// The bloblobber's paint blob: bounces a few times, painting, and ends at the next surface or
// when its life time is up.
class BloblobberBullet : public engine::Behaviour {
public:
    // --- template values
    float _collisionAmount = 0;
    float _lifeTime = 0;
    float _radius = 4;

    engine::Event<BloblobberBullet*> OnDied;

    ::Tolvern::Team OwnerTeam = ::Tolvern::Team::Neutral;
    engine::Vector3 Velocity;

    float Damage() const { return _damage; }
    float Radius() const { return _radius; }
    void SetDamage(float damage) { _damage = damage; }
    void SetTeam(::Tolvern::Team team) { OwnerTeam = team; }
    void SetDirection(engine::Vector3 velocity) { Velocity = velocity; }
    void SetPosition(engine::Vector3 position);
    // Ends the blob; its pool takes it back.
    void Disable() { OnDied.Raise(this); }

private:
    float _damage = 0;
};

}  // namespace Tolvern::Weapon
