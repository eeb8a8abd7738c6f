/*
 * Follows a gun's projectiles from spawn to death and turns their contacts into damage and paint.
 * Awake hooks the gun's spawn event, LinkProjectile then subscribes to the new projectile's hits
 * and death, and OnHit sorts a contact by layer. The operations look the hit object up in the
 * components cache, then damage the target or paint the surface found, and change nothing when the
 * lookup finds none.
 */
#include "weapons/ProjectileHitHandler.h"

#include "characters/ICharacter.h"
#include "characters/IDamageable.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/IComponentsCache.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"
#include "paint/PaintManager.h"
#include "paint/PaintableObject.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "weapons/IRadius.h"
#include "weapons/Projectile.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/Weapon.h"

namespace Tolvern::Weapon {

namespace {
// The radius comes from a second base, IRadius, so this casts sideways on the run-time type; a
// projectile without that base gives 0.
float RadiusOf(Projectile* p) {
    auto* r = dynamic_cast<IRadius*>(p);
    return r ? r->Radius() : 0;
}
void LevelUnloaded() {
    engine::Debug::Log("Level unloaded?");
}
}  // namespace

ICharacter* CharacterHit(engine::GameObject* hit) {
    if (!hit) return nullptr;
    if (ICharacter* c = Game::Cache().Characters().Get(hit)) return c;
    return hit->GetComponentInParent<ICharacter>();
}

// _gun must be set before this runs, or no projectile is ever followed. The test fixture therefore
// creates the gun object inactive, assigns _gun and only then activates it.
void ProjectileHitHandler::Awake() {
    // Lives with the gun: never unsubscribed.
    if (!_gun) return;
    _gun->OnSpawnProjectile.Add(this, &ProjectileHitHandler::LinkProjectile);
    _gun->OnDisableWeapon.Add(this, &ProjectileHitHandler::ForgetOwner);
}

::Tolvern::Team ProjectileHitHandler::OwnerTeam() const {
    return _gun ? _gun->OwnerTeam : ::Tolvern::Team::Neutral;
}

// Must be paired with UnlinkProjectile: projectiles are pooled and reused, so a subscription left
// over from an earlier shot would make one contact count twice. Without a holder the Shooter is
// null.
void ProjectileHitHandler::LinkProjectile(Projectile* p) {
    auto* holder = dynamic_cast<engine::Component*>(Owner);
    p->Shooter = holder ? holder->transform() : nullptr;
    p->OnHit.Add(this, &ProjectileHitHandler::OnHit);
    p->OnDied.Add(this, &ProjectileHitHandler::UnlinkProjectile);
}

void ProjectileHitHandler::UnlinkProjectile(Projectile* p) {
    p->Shooter = nullptr;
    p->OnHit.Remove(this, &ProjectileHitHandler::OnHit);
    p->OnDied.Remove(this, &ProjectileHitHandler::UnlinkProjectile);
    // For a pooled projectile the pool's own OnDied subscription ran first, so listeners here
    // receive one that is already deactivated.
    OnProjectileDied.Invoke(p);
}

void ProjectileHitHandler::OnHit(Projectile* p, engine::GameObject* hit) {
    // A null hit becomes -1, so layer() is not called on it and the chain below still runs.
    const int layer = hit ? hit->layer() : -1;
    if (layer == Layers::PaintPlatformLayer())
        OnPlatformHit.Invoke(p, hit);
    else if (layer == Layers::PaintEnvironmentLayer())
        OnEnvironmentHit.Invoke(p, hit);
    else if (layer == Layers::CharacterLayer())
        OnCharacterHit.Invoke(p, hit);
    else if (layer == Layers::TowerLayer())
        OnTowerHit.Invoke(p, hit);
    else if (layer == Layers::TurretLayer())
        OnTurretHit.Invoke(p, hit);
    else if (layer == Layers::LootBoxLayer())
        HitLootBox(p, hit);
    else
        OnUnknownHit.Invoke(p, hit);
}

// Defined here rather than in the header, so it can only be used from this file. A null target, or
// one that is not IDamageable, takes nothing; Owner may be null and is passed on as it is.
template <class T>
void ProjectileHitHandler::Damage(Projectile* p, T* target) {
    if (!target) return;
    if (auto* damageable = dynamic_cast<IDamageable*>(target)) damageable->DoDamage(Owner, p->Damage());
}

void ProjectileHitHandler::HitCharacter(Projectile* p, engine::GameObject* hit) {
    Damage(p, CharacterHit(hit));
}
void ProjectileHitHandler::HitTower(Projectile* p, engine::GameObject* hit) {
    // Towers, turrets and boxes are found by the exact object hit, with no search through its
    // parents as characters have.
    Damage(p, Game::Cache().Towers().Get(hit));
}
void ProjectileHitHandler::HitTurret(Projectile* p, engine::GameObject* hit) {
    Damage(p, Game::Cache().Turrets().Get(hit));
}
void ProjectileHitHandler::HitLootBox(Projectile* p, engine::GameObject* hit) {
    Damage(p, Game::Cache().Lootboxes().Get(hit));
}

void ProjectileHitHandler::ExplosiveHitPlatform(Projectile* p, engine::GameObject* hit) {
    PaintablePlatform* platform = Game::Cache().Platforms().Get(hit);
    if (!platform) return LevelUnloaded();
    const float r = RadiusOf(p);
    const engine::Vector3 at = p->Position();
    PaintManager::DrawCircle(p->Stats(), platform->PaintableRenderer(), at, r, OwnerTeam());
    PaintManager::AddWave(platform->PaintableRenderer(), at, at, r);
    // Zones are marked on the flat: a blast at (3, 1.5, 4) marks a circle around x 3, z 4. A
    // platform without zones gets only the paint and the wave.
    if (auto* zones = platform->PlatformZones()) zones->SetPaintedCircle(OwnerTeam(), at.x, at.z, r);
}

void ProjectileHitHandler::ExplosiveHitEnvironment(Projectile* p, engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Paintables().Get(hit);
    if (!paintable) return LevelUnloaded();
    PaintManager::DrawCircle(p->Stats(), paintable->PaintableRenderer(), p->Position(), RadiusOf(p), OwnerTeam());
}

void ProjectileHitHandler::SphereHitPlatform(Projectile* p, engine::GameObject* hit) {
    PaintablePlatform* platform = Game::Cache().Platforms().Get(hit);
    if (!platform) return;  // silent, unlike the other paint operations
    const float r = RadiusOf(p);
    const engine::Vector3 at = p->Position();
    // Paint and wave are centred on this surface point, while the zones below take the
    // projectile's own x and z.
    const engine::Vector3 q = platform->GetPointOnObject(at);
    PaintManager::DrawCircle(p->Stats(), platform->PaintableRenderer(), q, r, OwnerTeam());
    PaintManager::AddWave(platform->PaintableRenderer(), q, q, r);
    if (auto* zones = platform->PlatformZones()) zones->SetPaintedCircle(OwnerTeam(), at.x, at.z, r);
}

void ProjectileHitHandler::SphereHitEnvironment(Projectile* p, engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Paintables().Get(hit);
    if (!paintable) return LevelUnloaded();
    const engine::Vector3 q = paintable->GetPointOnObject(p->Position());
    PaintManager::DrawCircle(p->Stats(), paintable->PaintableRenderer(), q, RadiusOf(p), OwnerTeam());
}

void ProjectileHitHandler::SniperRifleHitPlatform(Projectile* p, engine::GameObject* hit) {
    PaintablePlatform* platform = Game::Cache().Platforms().Get(hit);
    // The lookup comes before the bullet cast, so a missing platform is logged whatever the
    // projectile's type; the test relies on this by passing a plain Blob.
    if (!platform) return LevelUnloaded();
    auto* bullet = dynamic_cast<SniperRifleBullet*>(p);
    if (!bullet) return;
    const engine::Vector3 a = bullet->StartPos(), b = bullet->EndPos();
    const float r = bullet->Radius();
    PaintManager::DrawLine(p->Stats(), platform->PaintableRenderer(), a, b, r, OwnerTeam());
    // The wave takes the line's end first and its start second, the reverse of DrawLine.
    PaintManager::AddWave(platform->PaintableRenderer(), b, a, r);
    if (auto* zones = platform->PlatformZones()) zones->SetPaintedLine(OwnerTeam(), a.x, a.z, b.x, b.z, r);
}

void ProjectileHitHandler::SniperRifleHitEnvironment(Projectile* p, engine::GameObject* hit) {
    PaintableObject* paintable = Game::Cache().Paintables().Get(hit);
    if (!paintable) return LevelUnloaded();
    auto* bullet = dynamic_cast<SniperRifleBullet*>(p);
    if (!bullet) return;
    PaintManager::DrawLine(p->Stats(), paintable->PaintableRenderer(), bullet->StartPos(), bullet->EndPos(),
                           bullet->Radius(), OwnerTeam());
}

}  // namespace Tolvern::Weapon
