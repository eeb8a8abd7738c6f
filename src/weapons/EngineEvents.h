#pragma once
// Scene-bound event types of the weapons: named events carrying one argument kind, to which
// the scene binds sounds, effects and match handlers. They add no behaviour of their own.
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Tolvern::Weapon {

class Projectile;

class EngineEventTeam : public engine::SceneEvent<::Tolvern::Team> {};
// A world position (where a gun starts or stops firing, where a projectile hits or dies).
class EngineEventVector3 : public engine::SceneEvent<engine::Vector3> {};
class EngineEventColor : public engine::SceneEvent<engine::Color> {};
class EngineEventProjectile : public engine::SceneEvent<Projectile*> {};
// A projectile and the scene object it hit.
class EngineEventProjectileObject : public engine::SceneEvent<Projectile*, engine::GameObject*> {};
// The other collider of a contact.
class EngineEventCollider : public engine::SceneEvent<engine::Collider*> {};

}  // namespace Tolvern::Weapon
