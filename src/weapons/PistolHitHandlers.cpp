/*
 * Turns the contacts of the pistol's paint units into paint or damage. Awake listens to the gun,
 * LinkProjectile then listens to each spawned unit until it dies, and OnProjectileHit picks a
 * handler by the layer of what was hit. A handler returns true when it has dealt with the contact;
 * false makes the dispatcher report a plain collision without a target. Platform hits also depend
 * on the first-hit flag and the previous position, both kept by the gun.
 */
#include "weapons/PistolHitHandlers.h"
#include "weapons/ProjectileHitHandler.h"

#include "characters/CharacterTransform.h"
#include "characters/ICharacter.h"
#include "characters/IDamageable.h"
#include "characters/ITargetable.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/IComponentsCache.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"
#include "paint/PaintableObject.h"
#include "paint/PaintablePlatform.h"
#include "paint/Stream/PaintUnit.h"
#include "weapons/Pistol.h"

namespace Tolvern::Weapon {

void PistolHitHandlers::Awake() {
    if (!_gun) return;
    _gun->OnSpawnPaintUnit.Add(this, &PistolHitHandlers::LinkProjectile);
    _gun->OnDisableWeapon.Add(this, &PistolHitHandlers::ForgetOwner);
}

bool PistolHitHandlers::OwnerMoves() const {
    CharacterTransform* t = Owner ? Owner->CTransform() : nullptr;
    return t && t->VelocityMagnitude > 0;
}

void PistolHitHandlers::LinkProjectile(::Tolvern::PaintUnit* unit) {
    unit->OnHit.Add(this, &PistolHitHandlers::OnProjectileHit);
    unit->OnDied.Add(this, &PistolHitHandlers::UnlinkProjectile);
}

// Units are pooled and linked anew at each spawn, so a link left behind would make a reused unit
// handle each hit twice.
void PistolHitHandlers::UnlinkProjectile(::Tolvern::PaintUnit* unit) {
    unit->OnHit.Remove(this, &PistolHitHandlers::OnProjectileHit);
    unit->OnDied.Remove(this, &PistolHitHandlers::UnlinkProjectile);
}

void PistolHitHandlers::OnProjectileHit(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    Handler handler = Layers::Switch<Handler>(hit ? hit->layer() : -1, &PistolHitHandlers::HitPlatform,
                                              &PistolHitHandlers::HitEnvironment, &PistolHitHandlers::HitCharacter,
                                              &PistolHitHandlers::HitTower, &PistolHitHandlers::HitTurret,
                                              &PistolHitHandlers::HitLootBox, nullptr);
    bool taken = handler && hit && (this->*handler)(unit, hit);
    if (!taken) unit->UnitCollided(unit->Position(), nullptr, true);
}

bool PistolHitHandlers::HitPlatform(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Platforms().Get(hit);
    if (!paintable || !_gun) return false;
    engine::Vector3 p = unit->Position();
    // Only platform hits use up the flag, so a burst that meets scenery first still begins with a
    // full splash on its first platform.
    if (_gun->IsFirstShoot()) {
        paintable->PaintSplash(unit->Stats(), _gun->OwnerTeam, p, p, kPaintRadius);
    } else {
        // The limit is on the squared distance, so it is about 0.71 units. With the holder
        // standing still, contacts 0.6 apart (0.36) draw a wave and contacts 0.8 apart (0.64) a
        // splash.
        if (OwnerMoves() || (_gun->GetPreviousShootPosition() - p).sqrMagnitude() >= 0.5f)
            paintable->PaintSplash(unit->Stats(), _gun->OwnerTeam, p, p, kPaintRadius);
        else
            paintable->DrawWave(p, _gun->GetPreviousShootPosition(), kPaintRadius);
    }
    // Stored after the comparison and on each platform hit, so the distance is between successive
    // contacts, not from the start of the burst.
    _gun->SetPreviousShootPosition(p);
    unit->UnitCollided(paintable->GetPointOnObject(p) + engine::Vector3(0, 0.2f, 0), nullptr, false);
    return true;
}

// Leaves the gun's first-hit flag and previous position alone, so scenery struck between two
// platform hits does not affect their comparison.
bool PistolHitHandlers::HitEnvironment(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Paintables().Get(hit);
    if (!paintable || !_gun) return false;
    engine::Vector3 p = unit->Position();
    paintable->PaintSplash(unit->Stats(), _gun->OwnerTeam, p, p, kPaintRadius);
    unit->UnitCollided(paintable->GetPointOnObject(p) + engine::Vector3(0, 0.2f, 0), nullptr, true);
    return true;
}

// Returns true even for a null target, since false would make the dispatcher report a collision
// and the unit would not fly on.
template <class T>
bool PistolHitHandlers::Damage(::Tolvern::PaintUnit* unit, T* target) {
    // Not in the cache: nothing happens and the unit flies on.
    if (!target) return true;
    // Every target takes damage through IDamageable; one that cannot take any yet is still hit.
    if (auto* damageable = dynamic_cast<IDamageable*>(target)) damageable->DoDamage(Owner, unit->Damage());
    unit->UnitCollided(unit->Position(), dynamic_cast<ITargetable*>(target), true);
    return true;
}

// For the holder it returns true without calling UnitCollided, which is what lets the unit pass.
// Without an Owner no character is exempt.
bool PistolHitHandlers::HitCharacter(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    ICharacter* character = CharacterHit(hit);
    // A unit passes through its own holder.
    if (character && character == Owner) return true;
    return Damage(unit, character);
}

bool PistolHitHandlers::HitTower(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    return Damage(unit, Game::Cache().Towers().Get(hit));
}

bool PistolHitHandlers::HitTurret(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    return Damage(unit, Game::Cache().Turrets().Get(hit));
}

bool PistolHitHandlers::HitLootBox(::Tolvern::PaintUnit* unit, engine::GameObject* hit) {
    return Damage(unit, Game::Cache().Lootboxes().Get(hit));
}

}  // namespace Tolvern::Weapon
