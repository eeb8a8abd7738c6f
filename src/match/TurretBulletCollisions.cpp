/*
 * Resolves a trigger contact into damage, paint or nothing, and then ends the bullet.
 * OnTriggerEnter chooses at most one handler by the layer of the touched object. Each handler
 * looks its target up in the game's caches and gives up quietly when the object has no entry
 * there. BulletCollided follows in every one of these cases, so a contact with an unknown object
 * still uses up the bullet.
 */
#include "match/TurretBulletCollisions.h"

#include "characters/IAliveCharacter.h"
#include "characters/ICharacter.h"
#include "characters/IHealth.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/IComponentsCache.h"
#include "paint/PaintableObject.h"
#include "weapons/TurretBullet.h"

namespace Tolvern {

namespace {
// Climbs through the parents because destroying an ancestor takes its children with it. A null
// object gives false.
bool GoingThisFrame(engine::GameObject* go) {
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->IsDestroyPending() || t->gameObject()->IsDestroyed()) return true;
    return false;
}
}  // namespace

void TurretBulletCollisions::Awake() {
    _transform = transform();
}

void TurretBulletCollisions::OnTriggerEnter(engine::Collider* other) {
    if (!_turretBulet || !gameObject()->activeInHierarchy()) return;
    engine::GameObject* hit = other ? other->gameObject() : nullptr;
    const int layer = hit ? hit->layer() : -1;
    if (layer == Layers::CharacterLayer())
        HitCharacter(hit);
    else if (layer == Layers::PaintPlatformLayer())
        HitPlatform(hit);
    _turretBulet->BulletCollided(_transform->position());
}

void TurretBulletCollisions::HitCharacter(engine::GameObject* hit) {
    if (GoingThisFrame(hit)) return;
    ICharacter* character = Game::Cache().Characters().Get(hit);
    if (!character) return;
    // The character component can sit on another object than the collider, so its own object gets
    // the same test.
    if (auto* component = dynamic_cast<engine::Component*>(character); component && GoingThisFrame(component->gameObject()))
        return;
    IHealth* health = character->Health();
    if (!health) return;
    // The damage scales with the victim: a maximum of 200 loses 20.
    static_cast<IAliveCharacter*>(character)->DoDamage(kDamageShare * health->MaxHealth());
}

void TurretBulletCollisions::HitPlatform(engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Paintables().Get(hit);
    if (!paintable) return;
    const engine::Vector3 at = _transform->position();
    paintable->PaintSplash(_paintSettings, _turretBulet->OwnerTeam, at, at, kSplashRadius);
}

}  // namespace Tolvern
