/*
 * Turns gun assets and a JSON list of gun values into named scene templates that build complete
 * guns, their projectiles and the pools handing both out. The constructor parses the values, then
 * registers a builder function for each gun and projectile, and last the shared gun pool that
 * refers to the guns by name. A gun builder makes an inactive root, adds components, wires fields
 * and events, and activates the root only when everything is set. The template functions share the
 * asset list by reference count but borrow the splash and projectile pools from the content
 * object, which must therefore outlive their use. The aim registry is built separately, in the
 * same wire-first, activate-last way.
 */
#include "scenes/WeaponContent.h"
#include "scenes/SoundBank.h"

#include "core/Async/EventRepeater.h"
#include "core/Common/SceneBehaviours.h"
#include "core/Layers.h"
#include "economy/GunSOAssets.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include <algorithm>
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Splash/BulletSplash.h"
#include "paint/Splash/MeshAnimator.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"
#include "weapons/AimAssists.h"
#include "weapons/AutomaticRifleAnimator.h"
#include "weapons/AutomaticSniperRifle.h"
#include "weapons/Bazooka.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/BigBlobber.h"
#include "weapons/BloblobberBullet.h"
#include "weapons/ExplodeFX.h"
#include "weapons/GrenadeGun.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/GunPoolMono.h"
#include "weapons/GunRecoilAnimator.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/JoystickEvents.h"
#include "weapons/MachineBullet.h"
#include "weapons/MachineGun.h"
#include "weapons/MachineGunAnimator.h"
#include "weapons/MachineGunSplashes.h"
#include "weapons/Pistol.h"
#include "weapons/PistolHitHandlers.h"
#include "weapons/PistolPlayerLinker.h"
#include "weapons/PaintRoller.h"
#include "weapons/PistolSound.h"
#include "weapons/ProjectileHitHandler.h"
#include "weapons/ProjectilePool.h"
#include "weapons/ShotGun.h"
#include "weapons/SniperRifle.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/SniperRiffleSplash.h"
#include "weapons/WeaponAnimators.h"
#include "weapons/TripleSniperRifle.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponOwner.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRenderer.h"
#include "weapons/WeaponRotator.h"
#include <nlohmann/json.hpp>

namespace Tolvern::Scenes {

namespace {

using GunList = std::vector<std::unique_ptr<GunSO>>;

// Returns the first asset of the type, or null when the list has none. The pointer is borrowed:
// the list keeps ownership, so whoever stores the result must also see that the list stays alive,
// as the template functions do by capturing the shared list.
GunSO* Find(const GunList& guns, WeaponType type) {
    for (const auto& g : guns)
        if (g->WeaponType() == type) return g.get();
    return nullptr;
}

// The child is parented first and placed second, so the position is read in the parent's space:
// (0.7, 0.05, 0) under a gun's body stays 0.7 along the gun however the body is turned later.
engine::Transform* Child(engine::GameObject* parent, const char* name, engine::Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    return go->transform();
}

// One paint unit of the pistol's stream: an invisible trigger sphere that hits every game layer
// and the default one (walls), with the flight the move system's defaults were tuned for. It
// lies on the layer that queries leave out, so bullets, beams and aims pass through streams.
engine::GameObject* BuildPaintUnit() {
    engine::GameObject* go = engine::GameObject::Create("PaintUnit");
    go->SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(0.3f);
    collider->isTrigger(true);
    auto* mover = go->AddComponent<PaintUnitMover>();
    mover->_scale = 0.6f;
    mover->_scaleRange = 0.1f;
    mover->_lifeTime = 0.7f;
    auto* collisions = go->AddComponent<PaintUnitCollisions>();
    // The 1 is bit 0, the default layer, which the game layer mask has to be joined with for plain
    // walls to count as hits.
    collisions->_hitLayers = Layers::AllLayersMask() | 1;
    collisions->_collider = collider;
    auto* unit = go->AddComponent<PaintUnit>();
    // The wiring runs both ways: the collision component reports its contacts to the unit, while
    // the unit holds the mover and the collision component. All three sit on the same object and
    // so live and die together.
    collisions->_collisionReceiver.SetSerialized(unit);
    unit->_mover = mover;
    unit->_collisions = collisions;
    return go;
}

// The stream's tube: 8 sides, 4 path points per gap between units, 3 per cap (the most the
// 4 allow), drawn from world positions at the origin. Its kinematic body lets the units under
// it make trigger contacts.
engine::GameObject* BuildPourTube() {
    engine::GameObject* go = engine::GameObject::Create("PourPaint");
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // A material is made inside the builder, so each tube has its own and a colour set on one
    // stream does not show on another.
    auto material = std::make_shared<engine::Material>(nullptr);
    material->name = "PourPaint";
    renderer->SetSharedMaterial(std::move(material));
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* tube = go->AddComponent<MeshPourPaint>();
    tube->_sides = 8;
    tube->_heightSegmentsPerPoint = 4;
    tube->_cupSegments = 3;
    return go;
}

// The pistol: a body that pitches, the barrel at the muzzle along the body's right axis, two
// grips, the owner components of both holder sides (the player's starts switched off; the player
// switches it on when it takes the gun), and the paint stream: its move system, hit handlers,
// unit and tube templates and a unit pool of 20, the
// stream sound (started and stopped with the player's stream).
engine::GameObject* BuildPistol(const GunList& guns, Pool::BaseSplashPool* splashes) {
    engine::GameObject* root = engine::GameObject::Create("Pistol");
    // Built inactive: the hit handlers subscribe to the gun when they wake, once it is set.
    root->SetActive(false);
    // Only this child pitches; the root stays level. The barrel, both grips and the mesh hang
    // under it, so they follow the aim without any code of their own.
    engine::Transform* body = Child(root, "Body", engine::Vector3(0, 0, 0));
    auto* recharge = root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = 1;
    auto* rotator = root->AddComponent<Weapon::WeaponRotator>();
    rotator->_rotateTransform = body;
    auto* moves = root->AddComponent<PaintMoveSystem>();
    auto* gun = root->AddComponent<Weapon::Pistol>();
    // Looked up when the gun is built, not when the template is registered. The stats are null if
    // the asset list has no pistol.
    gun->Stats = Find(guns, WeaponType::Pistol);
    gun->_moveSystem = moves;
    // Both names are registered in the constructor ahead of the pistol's own template. Renaming
    // either constant's use in one place only would leave the gun asking for a template nobody
    // registered.
    gun->_paintPourTemplate = engine::Template(WeaponContent::kPourTubeTemplate);
    gun->_paintUnitTemplate = engine::Template(WeaponContent::kPaintUnitTemplate);
    gun->_paintPool._amount = 20;
    gun->_splashPool = splashes;  // a burst where the stream touches something
    // A bot holding it takes on an enemy close ahead (within 4.5 units, fighting from 3 to 4)
    // and otherwise paints its way; the player's target detector is not used with it (the
    // stream follows the aim stick).
    Weapon::AimProperties& aim = gun->_aimProperties;
    aim.DetectDistance = 4.5f;
    aim.MinYOffset = -3;
    aim.MaxYOffset = 3;
    aim._minFightDistance = 3;
    aim._maxFightDistance = 4;
    aim._autoAim = false;
    aim._autoAimDistance = 0;
    aim._rotateUpDown = true;
    root->AddComponent<Weapon::PistolHitHandlers>()->_gun = gun;
    auto* sound = root->AddComponent<Weapon::PistolSound>();
    // The sound bank is read at build time, so a gun keeps the bank that was current when it was
    // made.
    sound->_sounds = SoundBank::Current();
    gun->_pistolSound = sound;
    gun->_weaponRotator = rotator;
    gun->_weaponRecharge = recharge;
    gun->_barrelTransform = Child(body->gameObject(), "Barrel", engine::Vector3(0.6f, 0.05f, 0));
    gun->_leftHandTransform = Child(body->gameObject(), "LeftHand", engine::Vector3(0.25f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    // The stream leaves along the barrel's up axis and drops along its forward axis: up points
    // where the gun points (the body's right), forward down.
    gun->_barrelTransform->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3::down, engine::Vector3::right));
    // The stream's jiggle, switched on by the gun while its shot effect runs.
    auto* jiggle = root->AddComponent<PistolAnimator>();
    // The jiggle gets a child that carries just the mesh. Moving the body instead would shake the
    // barrel and the grips with it, and so the stream's origin and the holder's hands.
    jiggle->_pistolTransform = Child(body->gameObject(), "Mesh", engine::Vector3(0, 0, 0));  // the look only
    jiggle->SetEnabled(false);
    gun->_animator = jiggle;
    auto* player = root->AddComponent<Weapon::PistolPlayerLinker>();
    player->_gun = gun;
    player->_pistolSound = sound;
    // The player's stream is heard from its start to its stop (also the stop heard when the
    // linker lets go of a gun still firing).
    engine::Handle<Weapon::PistolSound> heard(sound);
    // The event passes a position that the sound has no use for, so the lambda drops it. It
    // captures a bare pointer, which is only sound to use because the handle given beside it ties
    // the binding to that component's life.
    player->_onStartShoot.AddPersistent(
        heard, std::function<void(engine::Vector3)>([sound](engine::Vector3) { sound->OnStartShoot(); }));
    player->_onStopShoot.AddPersistent(
        heard, std::function<void(engine::Vector3)>([sound](engine::Vector3) { sound->OnStopShoot(); }));
    player->SetEnabled(false);
    // The bot's side is left enabled and the player's side above starts disabled, so a fresh gun
    // is ready for a bot without further steps.
    root->AddComponent<Weapon::WeaponBotLinker>()->_gun = gun;
    // The look: the team colour on its liquid, the outline while selected.
    auto* renderer = root->AddComponent<Weapon::PistolRenderer>();
    {
        // The look is put on the jiggle's own child, so what the renderer colours and outlines is
        // the part that shakes.
        engine::GameObject* mesh = jiggle->_pistolTransform->gameObject();
        mesh->AddComponent<engine::MeshFilter>();
        auto* r = mesh->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterials({std::make_shared<engine::Material>(nullptr), std::make_shared<engine::Material>(nullptr)});
        renderer->_mainRenderer = r;
    }
    // The same pattern as Bind, which is defined further down: a handle on the component paired
    // with a function that calls it.
    gun->_onTeamSet.AddPersistent(engine::Handle<Weapon::PistolRenderer>(renderer),
                                  std::function<void(Team)>([renderer](Team t) { renderer->SetTeamColor(t); }));
    gun->_onSelected.AddPersistent(engine::Handle<Weapon::PistolRenderer>(renderer),
                                   std::function<void()>([renderer] { renderer->SetSelected(); }));
    gun->_onUnselected.AddPersistent(engine::Handle<Weapon::PistolRenderer>(renderer),
                                     std::function<void()>([renderer] { renderer->SetUnSelected(); }));
    // Activation has to stay the last step: components wake here and find their gun, sounds and
    // bindings already in place.
    root->SetActive(true);
    return root;
}


// --- projectile guns

using Json = nlohmann::ordered_json;

// A persistent binding of `event` to `handler`, skipped once `target` is gone.
template <class T, class... Args, class F>
void Bind(engine::SceneEvent<Args...>& event, T* target, F handler) {
    // The argument types come from the event, so a lambda is wrapped to fit it: void(Team) for a
    // team event, void() for a plain shot event. The target must be the object the handler touches
    // through its captured pointer; with another target the handle would guard the wrong lifetime.
    event.AddPersistent(engine::Handle<T>(target), std::function<void(Args...)>(std::move(handler)));
}

// Makes one visible part at the parent's origin with the given number of material slots, and
// returns the renderer; its transform is what the animators move. The name matters where a builder
// later looks the part up, as with "Mesh".
engine::MeshRenderer* MeshPart(engine::GameObject* parent, const char* name, int materials) {
    engine::Transform* t = Child(parent, name, engine::Vector3(0, 0, 0));
    t->gameObject()->AddComponent<engine::MeshFilter>();
    auto* r = t->gameObject()->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> m;
    // A new material per slot, not one shared by the slots, so that body and liquid can be
    // coloured apart.
    for (int i = 0; i < materials; ++i) m.push_back(std::make_shared<engine::Material>(nullptr));
    r->SetSharedMaterials(std::move(m));
    return r;
}

// A muzzle splash at the barrel: a two-frame flip-book in the holder's splash colours, local to
// the gun so it moves with it.
Tolvern::MeshAnimator* MuzzleSplash(engine::Transform* barrel, int index) {
    // The index only keeps the names distinct: three splashes become MuzzleSplash0, MuzzleSplash1
    // and MuzzleSplash2.
    engine::GameObject* go = engine::GameObject::Create("MuzzleSplash" + std::to_string(index));
    go->transform()->SetParent(barrel, false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* animator = go->AddComponent<MeshAnimator>();
    // Two separate mesh objects, one for each frame; they are created empty here.
    animator->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>()};
    animator->_duration = 0.1f;
    animator->_meshChanger = changer;
    animator->_isLocalTransform = true;
    return animator;
}

// A bullet's burst where it lands: a two-frame flip-book in the team's splash colours.
engine::GameObject* BuildBulletSplash() {
    auto* go = engine::GameObject::Create("MachineBulletSplash");
    // The splash is also returned inactive. The gun builders activate their root before returning,
    // while this one and the four projectile builders leave that to the user of the object.
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* animator = go->AddComponent<MeshAnimator>();
    animator->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>()};
    animator->_duration = 0.2f;
    animator->_meshChanger = changer;
    auto* splash = go->AddComponent<BulletSplash>();
    splash->_meshChanger = changer;
    splash->_meshAnimator = animator;
    // Equal to the animator's duration above, so the splash lasts as long as its flip-book. A
    // shorter life would cut the frames off, a longer one would outlast them; change the two
    // together.
    splash->_lifeTime = 0.2f;
    return go;
}

// A machine bullet (or shotgun pellet): its contacts come from a ray-cast sweep along its
// flight over every game layer and the default one (walls); it has no collider of its own.
engine::GameObject* BuildBullet(const GunTemplateValues& v, Pool::BaseSplashPool* splashes) {
    // Used for both the machine guns and the shotgun; the differences lie in the values and in the
    // spawner that launches it. The name is built from the gun's name, for example "Rifle" gives
    // "RifleBullet".
    auto* go = engine::GameObject::Create(v.name + "Bullet");
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* bullet = go->AddComponent<Weapon::MachineBullet>();
    bullet->_radius = v.bulletRadius;
    bullet->_meshChanger = changer;
    // Borrowed from the content object, which owns the one splash pool that every projectile kind
    // here shares.
    bullet->_splashPool = splashes;
    auto* sweep = go->AddComponent<Common::RaycastCollisions>();
    sweep->_hitLayers = Layers::AllLayersMask() | 1;
    // The bullet plays both roles: the sweep asks it for its velocity to know which stretch to
    // test, and reports what it met back to it. The bullet is added first so that both references
    // have something to point at.
    sweep->_velocityProvider.SetSerialized(bullet);
    sweep->_collisionReceiver.SetSerialized(bullet);
    return go;
}

// Paint where the bullet touches a platform or scenery, damage to what it hits.
void BindHits(Weapon::ProjectileHitHandler* hits) {
    using Weapon::ProjectileHitHandler;
    using Weapon::Projectile;
    // The hit handler is both the source of these events and their target, so the bindings last
    // exactly as long as the component. Only the platform and environment handlers differ between
    // this function and its blast and sniper counterparts.
    Bind(hits->OnPlatformHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->SphereHitPlatform(p, o); });
    Bind(hits->OnEnvironmentHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->SphereHitEnvironment(p, o); });
    // Characters, towers and turrets take the same three handlers in all of the gun families that
    // bind hits here, so a change to those handlers reaches bullets, blasts and beams alike.
    Bind(hits->OnCharacterHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitCharacter(p, o); });
    Bind(hits->OnTowerHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTower(p, o); });
    Bind(hits->OnTurretHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTurret(p, o); });
}

// What every projectile gun shares: the body that pitches, the barrel along the body's right
// axis (its forward the level's horizontal), the grips, the hit handling and the bot side.
struct GunFrame {
    // All four pointers are borrowed from the scene; copying the struct copies no objects. While a
    // frame is being passed around, its root is still inactive.
    engine::GameObject* root;
    engine::Transform* body;
    Weapon::WeaponRotator* rotator;
    // A child of the body, so it pitches with the gun. Its rotation differs by family: forward
    // along the gun for projectile guns, right along the gun for the rifles.
    engine::Transform* barrel;
};

// Returns an inactive root. The calling builder must add its gun component, fill the common gun
// fields and then activate the root, or the gun never wakes.
GunFrame BuildFrame(const GunTemplateValues& v) {
    engine::GameObject* root = engine::GameObject::Create(v.name);
    root->SetActive(false);
    engine::Transform* body = Child(root, "Body", engine::Vector3(0, 0, 0));
    auto* rotator = root->AddComponent<Weapon::WeaponRotator>();
    rotator->_rotateTransform = body;
    engine::Transform* barrel = Child(body->gameObject(), "Barrel", engine::Vector3(0.7f, 0.05f, 0));
    // Forward along the body's right: the spawners read the barrel's forward as the shot's way.
    barrel->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    // The order follows the struct's fields, since this is a positional initialiser: root, body,
    // rotator, barrel.
    return {root, body, rotator, barrel};
}

// Fills the fields every gun component has and adds hit handling and the bot's side. It expects
// the gun on the frame's root and the root still inactive. The recharge is not set here: the
// shotgun and the big blobber do it themselves, and the machine gun and bloblobber have none.
void FinishGun(Weapon::Weapon* gun, const GunFrame& f, const GunTemplateValues& v, GunSO* stats) {
    gun->Stats = stats;
    gun->_weaponRotator = f.rotator;
    gun->_barrelTransform = f.barrel;
    // The grips hang under the body rather than the mesh, so the hands follow the pitch but not
    // the kick of a mesh animator.
    gun->_leftHandTransform = Child(f.body->gameObject(), "LeftHand", engine::Vector3(0.3f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(f.body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    gun->_aimProperties = v.aim;
    auto* hits = f.root->AddComponent<Weapon::ProjectileHitHandler>();
    hits->_gun = gun;
    BindHits(hits);
    f.root->AddComponent<Weapon::WeaponBotLinker>()->_gun = gun;
}

// Serves every entry of the machine gun class, including the automatic rifles. The gun component
// holds the two working parts: the repeater that times the shots and the spawner that takes
// bullets from the pool and sends them off at the barrel.
engine::GameObject* BuildMachineGun(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* bullets) {
    GunFrame f = BuildFrame(v);
    auto* repeater = f.root->AddComponent<Common::EventRepeater>();
    // The field is named a frequency but takes the time between two shots, so a larger value fires
    // more slowly: 0.1 gives ten shots a second, 0.2 gives five.
    repeater->_eventFrequency = v.fireInterval;
    engine::Transform* spawnerAt = Child(f.body->gameObject(), "Spawner", engine::Vector3(0, 0, 0));
    auto* spawner = spawnerAt->gameObject()->AddComponent<Weapon::MachineGunProjectileSpawner>();
    spawner->_barrelTransform = f.barrel;
    spawner->_projectilePool = bullets;
    spawner->_directionRange = v.directionRange;
    // This distance comes from the JSON spawner section. It is a different value from v.distance,
    // which is the gun's own and is used by the shotgun and the big blobber.
    spawner->_distance = v.spawnDistance;
    spawner->_distanceRange = v.distanceRange;
    spawner->_startAngle = v.startAngle;
    spawner->_dropSpeed = v.dropSpeed;
    spawner->_flySpeed = v.flySpeed;
    auto* gun = f.root->AddComponent<Weapon::MachineGun>();
    gun->_shotsRepeater = repeater;
    gun->_projectileSpawner = spawner;
    // Called once the gun has its repeater and spawner; from here on only the player's side, the
    // look and the effects are added.
    FinishGun(gun, f, v, stats);
    // The player's side: the owner events while the player holds it.
    f.root->AddComponent<Weapon::WeaponPlayerLinker>()->_gun = gun;
    // Only the player linker is switched off; the bot linker added in FinishGun stays on.
    f.root->GetComponent<Weapon::WeaponPlayerLinker>()->SetEnabled(false);

    // The look: team colour on the liquid, outline on body and barrel; the machine gun spins its
    // barrel, the rifles kick once per shot.
    auto* renderer = f.root->AddComponent<Weapon::MachineGunRenderer>();
    // Three parts instead of one mesh, because the animators below move them apart: the main mesh
    // kicks, and on the machine gun the barrel mesh turns on its own.
    renderer->_mainRenderer = MeshPart(f.body->gameObject(), "Mesh", 1);
    renderer->_barrelRenderer = MeshPart(f.body->gameObject(), "BarrelMesh", 1);
    renderer->_liquidRenderer = MeshPart(f.body->gameObject(), "LiquidMesh", 1);
    Bind(gun->_onTeamSet, renderer, [renderer](Team t) { renderer->SetTeamColor(t); });
    Bind(gun->_onSelected, renderer, [renderer] { renderer->SetSelected(); });
    Bind(gun->_onUnselected, renderer, [renderer] { renderer->SetUnSelected(); });
    // The muzzle splashes: one of three every other shot while firing.
    auto* splashes = f.root->AddComponent<MachineGunSplashes>();
    for (int i = 0; i < 3; ++i) splashes->_splashes.push_back(MuzzleSplash(f.barrel, i));
    // Twice the shot interval puts a splash on every second shot: with shots 0.1 seconds apart,
    // one splash each 0.2 seconds. It must be derived from the fire interval, otherwise splashes
    // and shots drift apart when the gun's values change.
    splashes->_frequency = v.fireInterval * 2;
    Bind(gun->_onTeamSet, splashes, [splashes](Team t) { splashes->SetTeam(t); });
    Bind(gun->_onStartShoot, splashes, [splashes] { splashes->Play(); });
    Bind(gun->_onStopShoot, splashes, [splashes] { splashes->Stop(); });
    // The weapon type decides here, not the gun class. Any other type built from this class, such
    // as an automatic rifle, takes the branch with the per-shot kick.
    if (v.type == WeaponType::MachineGun) {
        auto* animator = f.root->AddComponent<MachineGunAnimator>();
        animator->_gunTransform = renderer->_mainRenderer->transform();
        animator->_rotorTransform = renderer->_barrelRenderer->transform();
        // A step of 0.05 against the firing direction, as the gun points along its body's x axis.
        animator->_shootPosition = engine::Vector3(-0.05f, 0, 0);
        Bind(gun->_onStartShoot, animator, [animator] { animator->OnStartShoot(); });
        Bind(gun->_onStopShoot, animator, [animator] { animator->OnStopShoot(); });
    } else {
        auto* animator = f.root->AddComponent<AutomaticRifleAnimator>();
        animator->_animateTransform = renderer->_mainRenderer->transform();
        animator->_shootPosition = engine::Vector3(0, 0, -0.05f);
        // Given the same interval as the repeater, so that one kick falls on one shot.
        animator->_shotFrequency = v.fireInterval;
        Bind(gun->_onStartShoot, animator, [animator] { animator->StartAnimateGun(); });
        Bind(gun->_onStopShoot, animator, [animator] { animator->StopAnimateGun(); });
    }
    // From this point the components are awake; anything wired later could miss an event raised
    // while waking.
    f.root->SetActive(true);
    return f.root;
}

// One release fires one volley, so there is a recharge and no repeater. The shot event drives
// everything in step: the spawner lays out its fan, the recoil kicks and a splash plays.
engine::GameObject* BuildShotGun(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* pellets) {
    GunFrame f = BuildFrame(v);
    auto* recharge = f.root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = v.rechargeDuration;
    engine::Transform* spawnerAt = Child(f.body->gameObject(), "Spawner", engine::Vector3(0, 0, 0));
    auto* spawner = spawnerAt->gameObject()->AddComponent<Weapon::ShotGunProjectileSpawner>();
    spawner->_barrelTransform = f.barrel;
    spawner->pool = pellets;
    spawner->_distance = v.spawnDistance;
    spawner->_distanceRange = v.distanceRange;
    spawner->_dropSpeed = v.dropSpeed;
    spawner->_dropSpeedRandom = v.dropSpeedRandom;
    spawner->_flySpeed = v.flySpeed;
    spawner->_shootRadius = v.shootRadius;
    // Two counts meet in this gun. This one is read from the JSON spawner section and shapes the
    // fan; the gun's own _bulletsPerShoot below is read from the top level of the entry. Both keys
    // have the same name in the file.
    spawner->_bulletsPerShoot = v.fanBullets;
    auto* recoil = f.root->AddComponent<Weapon::GunRecoilAnimator>();
    recoil->_weaponRotator = f.rotator;
    // The kick moves the very body that the rotator pitches, so the recoil component is given both
    // of them.
    recoil->_recoilTransform = f.body;
    recoil->_shootPosition = engine::Vector3(-0.1f, 0, 0);
    // Off until the first shot, which switches it on through the binding below.
    recoil->SetEnabled(false);
    auto* gun = f.root->AddComponent<Weapon::ShotGun>();
    gun->_weaponRecharge = recharge;
    gun->_projectileSpawner = spawner;
    gun->_bulletsPerShoot = v.bulletsPerShoot;
    gun->_distance = v.distance;
    gun->_aimRadius = v.aimRadius;
    gun->_recoilAnimator = recoil;
    // Every volley lays its fan out afresh before its pellets spawn; the kick starts with it.
    Bind(gun->_onShoot, spawner, [spawner] { spawner->InitVars(); });
    // The first shot finds the animator off and enables it; a shot while it is still on restarts
    // the animation by a direct call. Both branches are needed, since enabling a component that is
    // already enabled changes nothing. KickOn does the same for the other guns.
    Bind(gun->_onShoot, recoil, [recoil] {
        if (recoil->enabled())
            recoil->StartShootAnimation();
        else
            recoil->SetEnabled(true);
    });
    // One of two muzzle splashes at every volley.
    auto* splashes = f.root->AddComponent<ShotGunSplashes>();
    // The two splashes are children of the barrel and are chosen between by the splash component,
    // which holds them in this order.
    for (int i = 0; i < 2; ++i) splashes->_splashes.push_back(MuzzleSplash(f.barrel, i));
    Bind(gun->_onTeamSet, splashes, [splashes](Team t) { splashes->SetTeam(t); });
    Bind(gun->_onShoot, splashes, [splashes] { splashes->Play(); });
    FinishGun(gun, f, v, stats);
    auto* player = f.root->AddComponent<Weapon::ShotGunPlayerLinker>();
    player->_gun = gun;
    // One read of the current bank fills both fields, so the gun and its player linker cannot end
    // up with different banks.
    gun->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    f.root->AddComponent<Weapon::ShotGunAimAssist>();

    auto* renderer = f.root->AddComponent<Weapon::ShotGunRenderer>();
    renderer->_mainRenderer = MeshPart(f.body->gameObject(), "Mesh", 1);
    // The shotgun has two liquid parts, each with its own material; the list is coloured through
    // the one renderer component.
    renderer->_liquidRenderer = {MeshPart(f.body->gameObject(), "LiquidMesh0", 1),
                                 MeshPart(f.body->gameObject(), "LiquidMesh1", 1)};
    Bind(gun->_onTeamSet, renderer, [renderer](Team t) { renderer->SetTeamColor(t); });
    Bind(gun->_onSelected, renderer, [renderer] { renderer->SetSelected(); });
    Bind(gun->_onUnselected, renderer, [renderer] { renderer->SetUnSelected(); });
    f.root->SetActive(true);
    return f.root;
}

// --- charge guns

// A rocket: a small trigger sphere on a kinematic body (so it meets the level's static solids)
// that ends it on the first game layer it touches, its flight on the mover, and the blast over
// every game layer.
engine::GameObject* BuildRocket(const GunTemplateValues& v, Pool::BaseSplashPool* splashes) {
    // The rocket is split in two components: the mover owns the flight curve, and the projectile
    // owns contact, blast and splash. The projectile holds the mover and the collider.
    auto* go = engine::GameObject::Create(v.name + "Rocket");
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(0.3f);
    collider->isTrigger(true);
    // A disabled collider gives no contacts, so a rocket waiting in its pool can hit nothing. The
    // projectile keeps the collider in _smallCollider and has to have it enabled for the flight.
    collider->enabled(false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* mover = go->AddComponent<BazookaProjectileMover>();
    // The mover moves the rocket's own root, so the collider, the mesh and the sound effect travel
    // with it.
    mover->_projectileTransform = go->transform();
    mover->_moveSpeed = v.moveSpeed;
    // ParseChargeGun has already limited these for a rocket: the start speed lies strictly between
    // 0 and 1, the start force time from 0 up to but not including 1, and the move speed is above
    // 0.
    mover->_startSpeed = v.startSpeed;
    mover->_startForceTime = v.startForceTime;
    mover->_heightOffset = v.heightOffset;
    auto* rocket = go->AddComponent<Weapon::BazookaProjectile>();
    rocket->_mover = mover;
    rocket->_smallCollider = collider;
    // Unlike the bullets' sweep mask, this one does not add bit 0, the default layer.
    rocket->_collideLayer = Layers::AllLayersMask();
    rocket->_splashPool = splashes;
    rocket->_sounds = SoundBank::Current();
    // The blast is heard and shakes the camera; the rocket wears its shooter's team colour.
    auto* fx = go->AddComponent<Weapon::ExplodeFX>();
    fx->_sounds = SoundBank::Current();
    // The rocket uses the big blast setting and the grenade the small one; the two builders use
    // the same effect component otherwise.
    fx->_explodeSize = Weapon::ExplodeSize::Big;
    // The blast position comes from the event, so the effect does not depend on where the rocket
    // object is afterwards.
    Bind(rocket->_onExplode, fx, [fx](engine::Vector3 at) { fx->Explode(at); });
    auto* paint = go->AddComponent<Common::MaterialSetColor>();
    paint->_renderer = renderer;
    // The colour arrives as a ready value from the rocket, not as a team, and goes to the one
    // renderer on this object.
    Bind(rocket->_onSetColor, paint, [paint](engine::Color c) { paint->SetColor(c); });
    return go;
}

// Blast paint where an explosive lands, damage to everything in the blast.
void BindBlastHits(Weapon::ProjectileHitHandler* hits) {
    using Weapon::ProjectileHitHandler;
    using Weapon::Projectile;
    // An explosive paints by its blast, so platforms and scenery go to the explosive handlers
    // here; the other three targets are damaged as by a bullet.
    Bind(hits->OnPlatformHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->ExplosiveHitPlatform(p, o); });
    Bind(hits->OnEnvironmentHit, hits,
         [hits](Projectile* p, engine::GameObject* o) { hits->ExplosiveHitEnvironment(p, o); });
    Bind(hits->OnCharacterHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitCharacter(p, o); });
    Bind(hits->OnTowerHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTower(p, o); });
    Bind(hits->OnTurretHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTurret(p, o); });
}

// The parts every charge gun shares: frame, recharge, recoil, hit handling with blast paint.
struct ChargeFrame {
    // Held by value, which is cheap and harmless: a frame is only a set of borrowed pointers.
    GunFrame f;
    Weapon::WeaponRecharge* recharge;
    Weapon::GunRecoilAnimator* recoil;
};

// Extends the plain frame and, like it, returns an inactive root. The recoil is added but not yet
// connected: each builder has to bind it to its gun's shot event with KickOn, or the gun fires
// without a kick.
ChargeFrame BuildChargeFrame(const GunTemplateValues& v) {
    GunFrame f = BuildFrame(v);
    auto* recharge = f.root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = v.rechargeDuration;
    auto* recoil = f.root->AddComponent<Weapon::GunRecoilAnimator>();
    recoil->_weaponRotator = f.rotator;
    recoil->_recoilTransform = f.body;
    // A kick of 0.15 back along the gun, half as far again as the 0.1 of the shotgun and the big
    // blobber.
    recoil->_shootPosition = engine::Vector3(-0.15f, 0, 0);
    recoil->SetEnabled(false);
    return {f, recharge, recoil};
}

// The counterpart of FinishGun for guns with a blast. It also sets the recharge, binds the
// explosive handlers, and adds no bot linker, because the bazooka and the grenade guns each have a
// bot linker of their own class.
void FinishChargeGun(Weapon::Weapon* gun, const ChargeFrame& c, const GunTemplateValues& v, GunSO* stats) {
    const GunFrame& f = c.f;
    gun->Stats = stats;
    gun->_weaponRotator = f.rotator;
    // Taken from the frame, so a charge gun always has the recharge component whose duration was
    // set from its values.
    gun->_weaponRecharge = c.recharge;
    gun->_barrelTransform = f.barrel;
    gun->_leftHandTransform = Child(f.body->gameObject(), "LeftHand", engine::Vector3(0.3f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(f.body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    gun->_aimProperties = v.aim;
    auto* hits = f.root->AddComponent<Weapon::ProjectileHitHandler>();
    hits->_gun = gun;
    BindBlastHits(hits);
}

// Works with any renderer class that has a _mainRenderer field and the three methods bound below;
// a class lacking one of them fails to compile. It creates the child named "Mesh", which the
// bloblobber and the rifles look up by that name right afterwards. The renderer is returned so
// that the caller can add the liquid parts.
template <class Renderer>
Renderer* Look(engine::GameObject* body, Weapon::Weapon* gun) {
    // Added to the gun's own object, so the gun must already be on the root when this is called.
    auto* renderer = gun->gameObject()->AddComponent<Renderer>();
    renderer->_mainRenderer = MeshPart(body, "Mesh", 1);
    Bind(gun->_onTeamSet, renderer, [renderer](Team t) { renderer->SetTeamColor(t); });
    Bind(gun->_onSelected, renderer, [renderer] { renderer->SetSelected(); });
    Bind(gun->_onUnselected, renderer, [renderer] { renderer->SetUnSelected(); });
    return renderer;
}

// Starts the recoil on each shot: a disabled animator is switched on, one still enabled from the
// previous shot is restarted. Two quick shots therefore give SetEnabled(true) for the first and
// StartShootAnimation() for the second if the first kick has not switched itself off by then.
void KickOn(engine::SceneEvent<>& shot, Weapon::GunRecoilAnimator* recoil) {
    Bind(shot, recoil, [recoil] {
        if (recoil->enabled())
            recoil->StartShootAnimation();
        else
            recoil->SetEnabled(true);
    });
}

engine::GameObject* BuildBazooka(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* rockets) {
    ChargeFrame c = BuildChargeFrame(v);
    auto* gun = c.f.root->AddComponent<Weapon::Bazooka>();
    // The maximum is above the minimum for each gun that gets this far, as the parser refuses the
    // rest. The aim divides by the difference: a range from 3 to 10 gives 7, while equal ends
    // would give 0.
    gun->_MinDistance = v.minDistance;
    gun->_MaxDistance = v.maxDistance;
    gun->_minDamageFactor = v.minDamageFactor;
    gun->_MinRadius = v.minRadius;
    gun->_MaxRadius = v.maxRadius;
    gun->_ShootRadius = v.gunShootRadius;
    gun->_ExplosionRadius = v.explosionRadius;
    // The gun keeps a reference to the recoil besides the binding below, so both must name the
    // same component.
    gun->_recoilAnimator = c.recoil;
    gun->_projectilePool = rockets;
    KickOn(gun->_onShoot, c.recoil);
    FinishChargeGun(gun, c, v, stats);
    // The specific bot linker takes the place of the general one that FinishGun would add, so a
    // bazooka has one bot side only.
    auto* bazookaBot = c.f.root->AddComponent<Weapon::BazookaBotLinker>();
    bazookaBot->_gun = gun;
    auto* player = c.f.root->AddComponent<Weapon::BazookaPlayerLinker>();
    player->_gun = gun;
    // The gun and both of its linkers share the bank that is current at this moment.
    gun->_sounds = bazookaBot->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    c.f.root->AddComponent<Weapon::TrajectoryAimAssist>();
    Look<Weapon::CommonGunRenderer>(c.f.body->gameObject(), gun)->_liquidRenderer =
        MeshPart(c.f.body->gameObject(), "LiquidMesh", 1);
    c.f.root->SetActive(true);
    return c.f.root;
}

// A grenade: a small trigger sphere on a kinematic body, ended by ground, walls, towers and
// turrets; its blast over every game layer.
engine::GameObject* BuildGrenade(const GunTemplateValues& v, Pool::BaseSplashPool* splashes) {
    // Unlike the rocket, the grenade has no separate mover: the projectile component flies by
    // itself at the speed given here.
    auto* go = engine::GameObject::Create(v.name + "Grenade");
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(0.25f);
    collider->isTrigger(true);
    // Off at first, as on the rocket, so that a pooled grenade makes no contacts before it is
    // thrown.
    collider->enabled(false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* grenade = go->AddComponent<Weapon::GrenadeGunProjectile>();
    grenade->_flySpeed = v.projectileSpeed;
    grenade->_smallCollider = collider;
    grenade->_collideLayer = Layers::AllLayersMask();
    // The projectile is handed its renderer directly, where the rocket's colour goes through a
    // separate component and an event.
    grenade->_meshRenderer = renderer;
    grenade->_splashPool = splashes;
    auto* fx = go->AddComponent<Weapon::ExplodeFX>();
    fx->_sounds = SoundBank::Current();
    fx->_explodeSize = Weapon::ExplodeSize::Small;
    Bind(grenade->_onExplode, fx, [fx](engine::Vector3 at) { fx->Explode(at); });
    return go;
}

// Sets only fields of the common base class, so the single-shot and the automatic gun cannot drift
// apart in range, radii or damage.
void SetGrenadeGunValues(Weapon::GrenadeGunBase* gun, const GunTemplateValues& v, Weapon::ProjectilePool* grenades) {
    gun->_MinDistance = v.minDistance;
    gun->_MaxDistance = v.maxDistance;
    gun->_minDamageFactor = v.minDamageFactor;
    gun->_MinRadius = v.minRadius;
    gun->_MaxRadius = v.maxRadius;
    gun->_ShootRadius = v.gunShootRadius;
    gun->_ExplosionRadius = v.explosionRadius;
    gun->_projectilePool = grenades;
}

// One builder for both grenade guns. The class in the values decides on the component, the shot
// clock, the sound flags and the look; frame, blast handling, aim and ranges are common to both.
engine::GameObject* BuildGrenadeGun(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* grenades) {
    ChargeFrame c = BuildChargeFrame(v);
    const bool automatic = v.gunClass == GunTemplateValues::Class::AutomaticGrenadeGun;
    Weapon::GrenadeGunBase* gun = nullptr;
    if (automatic) {
        // Only the automatic gun needs a clock, as the other fires once per release.
        auto* repeater = c.f.root->AddComponent<Common::EventRepeater>();
        repeater->_eventFrequency = v.fireInterval;
        auto* a = c.f.root->AddComponent<Weapon::AutomaticGrenadeGun>();
        a->_shotsRepeater = repeater;
        gun = a;
        KickOn(a->_onShoot, c.recoil);
    } else {
        auto* g = c.f.root->AddComponent<Weapon::GrenadeGun>();
        // Only the single-shot gun has this field. For the automatic one the kick is tied on
        // through the shot event alone.
        g->_recoilAnimator = c.recoil;
        gun = g;
        KickOn(g->_onShoot, c.recoil);
    }
    SetGrenadeGunValues(gun, v, grenades);
    FinishChargeGun(gun, c, v, stats);
    auto* bot = c.f.root->AddComponent<Weapon::GrenadeGunBotLinker>();
    bot->_gun = gun;
    // The two flags are always opposites: for the automatic gun the bot linker's _shotSound is
    // false and the player linker's _automatic is true, and for the single-shot gun the reverse.
    bot->_shotSound = !automatic;
    auto* player = c.f.root->AddComponent<Weapon::GrenadeGunPlayerLinker>();
    player->_gun = gun;
    player->_automatic = automatic;
    gun->_sounds = bot->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    c.f.root->AddComponent<Weapon::TrajectoryAimAssist>();
    if (automatic) {
        // Its drums: two parts, body and liquid materials each.
        auto* renderer = c.f.root->AddComponent<Weapon::AutomaticGrenadeGunRenderer>();
        // Two material slots per drum, so body and liquid of one drum are coloured separately
        // within one renderer. This class holds a list of main renderers, which is why Look,
        // written for a single one, is not used here.
        renderer->_mainRenderers = {MeshPart(c.f.body->gameObject(), "Drum0", 2), MeshPart(c.f.body->gameObject(), "Drum1", 2)};
        Bind(gun->_onTeamSet, renderer, [renderer](Team t) { renderer->SetTeamColor(t); });
        Bind(gun->_onSelected, renderer, [renderer] { renderer->SetSelected(); });
        Bind(gun->_onUnselected, renderer, [renderer] { renderer->SetUnSelected(); });
    } else {
        // Five liquid chambers.
        auto* renderer = Look<Weapon::GrenadeGunRenderer>(c.f.body->gameObject(), gun);
        // The parts are named LiquidMesh0 to LiquidMesh4 and stored in that order, so the index in
        // the list matches the number in the name.
        for (int i = 0; i < 5; ++i)
            renderer->_liquidRenderer.push_back(
                MeshPart(c.f.body->gameObject(), ("LiquidMesh" + std::to_string(i)).c_str(), 1));
    }
    c.f.root->SetActive(true);
    return c.f.root;
}

// --- blob guns

// A blob: a solid sphere on a dynamic body that bounces on the level (its contacts are
// collisions), characters met as trigger contacts, towers, turrets and boxes ending it with a
// hit; its stretch on the mesh.
engine::GameObject* BuildBlob(const GunTemplateValues& v, Pool::BaseSplashPool* splashes) {
    auto* go = engine::GameObject::Create(v.name + "Blob");
    go->SetActive(false);
    // Left dynamic, where rockets and grenades are made kinematic: a blob needs the physics step
    // to fall and bounce. Its collider is for the same reason no trigger and enabled from the
    // start.
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(0.3f);
    collider->bounciness = v.bounciness;
    collider->friction = 0.2f;
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* stretcher = go->AddComponent<BloblobberBulletStretcher>();
    stretcher->_meshChanger = changer;
    stretcher->_transform = go->transform();
    // Never 0 for a blob that came through the parser, which refuses a zero because the stretch
    // divides by it.
    stretcher->_stretchFactor = v.stretchFactor;
    stretcher->_maxStretch = v.maxStretch;
    auto* blob = go->AddComponent<Weapon::BloblobberBullet>();
    blob->_rigidbody = body;
    blob->_stretcher = stretcher;
    blob->_meshChanger = changer;
    blob->_splashPool = splashes;
    // The count is a whole number in the values but the field is a float, hence the cast.
    blob->_collisionAmount = static_cast<float>(v.collisionAmount);
    blob->_lifeTime = v.lifeTime;
    blob->_radius = v.bulletRadius;
    // One bit per layer that ends the blob with a hit. If the three layers were 8, 9 and 10, the
    // mask would be 256 + 512 + 1024 = 1792. Characters are left out on purpose of the mask: they
    // are met as trigger contacts.
    blob->_damagOnCollision = (1 << Layers::TowerLayer()) | (1 << Layers::TurretLayer()) | (1 << Layers::LootBoxLayer());
    return go;
}

// Shared by both blob guns. The spawner gets its own child under the body but launches from the
// barrel it is given. A blob is launched by a force, so no fly or drop speed is set as on the
// bullet spawners.
Weapon::BloblobberProjectileSpawner* BlobSpawner(const GunFrame& f, const GunTemplateValues& v,
                                                 Weapon::ProjectilePool* blobs) {
    engine::Transform* at = Child(f.body->gameObject(), "Spawner", engine::Vector3(0, 0, 0));
    auto* spawner = at->gameObject()->AddComponent<Weapon::BloblobberProjectileSpawner>();
    spawner->_barrelTransform = f.barrel;
    spawner->_projectilePool = blobs;
    spawner->_shootForce = v.shootForce;
    spawner->_directionRange = v.directionRange;
    spawner->_forceRange = v.forceRange;
    return spawner;
}

// The bloblobber: hold to fire, one blob per fire interval (the machine gun's firing cycle with
// the blob spawner); the stream AI of the bots drives it.
engine::GameObject* BuildBloblobber(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* blobs) {
    // Differs from the machine gun in what it spawns and how it looks, not in how it fires: the
    // gun component, repeater and linkers are the same classes.
    GunFrame f = BuildFrame(v);
    auto* repeater = f.root->AddComponent<Common::EventRepeater>();
    repeater->_eventFrequency = v.fireInterval;
    auto* gun = f.root->AddComponent<Weapon::MachineGun>();
    gun->_shotsRepeater = repeater;
    // The spawner is created while the root is inactive, so it wakes together with the gun that
    // uses it.
    gun->_projectileSpawner = BlobSpawner(f, v, blobs);
    FinishGun(gun, f, v, stats);
    f.root->AddComponent<Weapon::WeaponPlayerLinker>()->_gun = gun;
    f.root->GetComponent<Weapon::WeaponPlayerLinker>()->SetEnabled(false);
    Look<Weapon::CommonGunRenderer>(f.body->gameObject(), gun)->_liquidRenderer = MeshPart(f.body->gameObject(), "LiquidMesh", 1);
    // A kick of the mesh at every blob.
    auto* kick = f.root->AddComponent<BloblobberAnimator>();
    // Finds the child that Look has just created under the body. Moved ahead of the Look call, the
    // search would find nothing.
    kick->_animateTransform = f.body->Find("Mesh");
    kick->_shootPosition = engine::Vector3(-0.1f, 0, 0);
    kick->_shootRotation = 10;
    // Added straight to the gun's code event, which passes two vectors the kick does not need. No
    // handle guards the captured pointer; the kick and the gun sit on the same root and go
    // together.
    gun->OnShoot.Add([kick](engine::Vector3, engine::Vector3) { kick->StartAnimateGun(); });
    f.root->SetActive(true);
    return f.root;
}

// The big blobber: the shotgun's aim and release with a volley of blobs.
engine::GameObject* BuildBigBlobber(const GunTemplateValues& v, GunSO* stats, Weapon::ProjectilePool* blobs) {
    // Built on the plain frame, with recharge and recoil added by hand, because the blobs use the
    // ordinary hit handlers and the general bot linker that FinishGun brings, not the blast ones
    // of the charge guns.
    GunFrame f = BuildFrame(v);
    auto* recharge = f.root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = v.rechargeDuration;
    auto* recoil = f.root->AddComponent<Weapon::GunRecoilAnimator>();
    recoil->_weaponRotator = f.rotator;
    recoil->_recoilTransform = f.body;
    recoil->_shootPosition = engine::Vector3(-0.1f, 0, 0);
    recoil->SetEnabled(false);
    auto* gun = f.root->AddComponent<Weapon::BigBlobber>();
    gun->_weaponRecharge = recharge;
    gun->_projectileSpawner = BlobSpawner(f, v, blobs);
    // The number of blobs per volley. Blob guns have no fan count on their spawner, so this is the
    // only count that matters here.
    gun->_bulletsPerShoot = v.bulletsPerShoot;
    gun->_distance = v.distance;
    gun->_aimRadius = v.aimRadius;
    gun->_recoilAnimator = recoil;
    KickOn(gun->_onShoot, recoil);
    FinishGun(gun, f, v, stats);
    auto* player = f.root->AddComponent<Weapon::BigBlobberPlayerLinker>();
    player->_gun = gun;
    gun->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    f.root->AddComponent<Weapon::BigBlobberAimAssist>();
    auto* renderer = Look<Weapon::BigBlobberRenderer>(f.body->gameObject(), gun);
    // Replaces the single-material part that Look assigned with one that has two material slots,
    // so body and tank can differ.
    renderer->_mainRenderer = MeshPart(f.body->gameObject(), "BodyMesh", 2);  // body and its tank
    renderer->_liquidRenderer = MeshPart(f.body->gameObject(), "LiquidMesh", 1);
    f.root->SetActive(true);
    return f.root;
}

// --- hit-scan rifles

// The beam's paint along the aimed line, damage to what the sweep meets.
void BindSniperHits(Weapon::ProjectileHitHandler* hits) {
    using Weapon::ProjectileHitHandler;
    using Weapon::Projectile;
    // A beam has a line, not a point of impact, so its paint handlers are separate from those of
    // bullets and blasts; damage goes the usual way.
    Bind(hits->OnPlatformHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->SniperRifleHitPlatform(p, o); });
    Bind(hits->OnEnvironmentHit, hits,
         [hits](Projectile* p, engine::GameObject* o) { hits->SniperRifleHitEnvironment(p, o); });
    Bind(hits->OnCharacterHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitCharacter(p, o); });
    Bind(hits->OnTowerHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTower(p, o); });
    Bind(hits->OnTurretHit, hits, [hits](Projectile* p, engine::GameObject* o) { hits->HitTurret(p, o); });
}

// What the three rifles share: the frame with the barrel's right axis along the gun (the
// beams and the sweep run along it), the recharge, the kick, the one bullet at the barrel
// sweeping every game layer, the hit handling and the look.
struct RifleFrame {
    // The inner frame is reached through two steps, so a rifle's root is r.c.f.root.
    ChargeFrame c;
    Weapon::SniperRifleBullet* bullet;
};

RifleFrame BuildRifleFrame(const GunTemplateValues& v) {
    ChargeFrame c = BuildChargeFrame(v);
    // Undoes the quarter turn that BuildFrame gave the barrel. With that turn left in, the
    // barrel's right axis would point to the side, along the body's negative z, and the beam would
    // leave across the gun.
    c.f.barrel->SetLocalRotation(engine::Quaternion::identity);
    // The rifles have a single bullet object that is part of the gun and is used for every shot,
    // so they need neither a bullet template nor a projectile pool.
    engine::Transform* at = Child(c.f.barrel->gameObject(), "Bullet", engine::Vector3(0, 0, 0));
    auto* bullet = at->gameObject()->AddComponent<Weapon::SniperRifleBullet>();
    bullet->_barrel = c.f.barrel;
    bullet->_collideLayer = Layers::AllLayersMask();
    bullet->_damageDecrease = v.damageDecrease;
    bullet->_minDamage = v.bulletMinDamage;
    return {c, bullet};
}

// Completes a rifle in one go: the common gun fields, the sniper hit handlers, the look, the kick
// and the sparks. The caller adds the class-specific values before and the linkers after, then
// activates the root. It takes the hit-scan base class, so all three rifles go through it.
void FinishRifle(Weapon::HitScanGun* gun, const RifleFrame& r, const GunTemplateValues& v, GunSO* stats) {
    const GunFrame& f = r.c.f;
    gun->_bullet = r.bullet;
    gun->_maxDistance = v.beamLength;
    gun->_paintDelay = v.paintDelay;
    gun->_recoilAnimator = r.c.recoil;
    // Moves the whole body at a shot. The mesh kick bound further down answers the same event, so
    // the two movements add up.
    KickOn(gun->_onShoot, r.c.recoil);
    gun->Stats = stats;
    gun->_weaponRotator = f.rotator;
    gun->_weaponRecharge = r.c.recharge;
    gun->_barrelTransform = f.barrel;
    gun->_leftHandTransform = Child(f.body->gameObject(), "LeftHand", engine::Vector3(0.3f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(f.body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    gun->_aimProperties = v.aim;
    auto* hits = f.root->AddComponent<Weapon::ProjectileHitHandler>();
    hits->_gun = gun;
    BindSniperHits(hits);
    Look<Weapon::CommonGunRenderer>(f.body->gameObject(), gun)->_liquidRenderer = MeshPart(f.body->gameObject(), "LiquidMesh", 1);
    // The rifle's own kick of its mesh, at every shot.
    auto* kick = f.root->AddComponent<SniperRiffleAnimator>();
    // Depends on the Look call above, which creates the child with this name.
    kick->_rifleTransform = f.body->Find("Mesh");
    kick->_shootPosition = engine::Vector3(-0.12f, 0, 0);
    Bind(gun->_onShoot, kick, [kick] { kick->AnimateShoot(); });
    // A burst of sparks at the muzzle at every shot, in the splash colours of the holder's team.
    engine::GameObject* sparks = Child(f.barrel->gameObject(), "MuzzleSparks", engine::Vector3(0.1f, 0, 0))->gameObject();
    // The sparks never start by themselves: looping and play on awake are both off, and the shot
    // binding below is what plays them. With play on awake left on, the gun would spark when its
    // root is activated.
    auto* burst = sparks->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 0.05f;
    burst->main.startLifetime = 0.25f;
    burst->shape.arc = 40;
    burst->shape.radius = 0.05f;
    auto* sparksRenderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
    sparksRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* colours = sparks->AddComponent<ParticlesColorChanger>();
    colours->_particleRenderer = sparksRenderer;
    // The splash colours follow the team through the same event as the gun's look, so a gun passed
    // to another holder changes both.
    Bind(gun->_onTeamSet, colours, [colours](Team t) { colours->SetTeam(t); });
    Bind(gun->_onShoot, burst, [burst] { burst->Play(); });
}

// The single-shot rifle: its beam radius lies between a minimum and a maximum, where the other two
// rifles have one fixed radius, and it needs no shot clock.
engine::GameObject* BuildSniperRifle(const GunTemplateValues& v, GunSO* stats) {
    RifleFrame r = BuildRifleFrame(v);
    engine::GameObject* root = r.c.f.root;
    auto* gun = root->AddComponent<Weapon::SniperRifle>();
    gun->_minDamageFactor = v.minDamageFactor;
    gun->_minRadius = v.minBeamRadius;
    gun->_maxRadius = v.maxBeamRadius;
    FinishRifle(gun, r, v, stats);
    auto* bot = root->AddComponent<Weapon::SniperRifleBotLinker>();
    bot->_gun = gun;
    auto* player = root->AddComponent<Weapon::SniperRiflePlayerLinker>();
    player->_gun = gun;
    gun->_sounds = bot->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    root->AddComponent<Weapon::SniperRifleAimAssist>();
    root->SetActive(true);
    return root;
}

// The clock of the two rifles that fire repeatedly. Besides the interval it sets a delay before
// the first shot, which the repeaters of the other guns leave at their default.
Common::EventRepeater* ShotClock(engine::GameObject* root, const GunTemplateValues& v) {
    auto* repeater = root->AddComponent<Common::EventRepeater>();
    repeater->_eventFrequency = v.fireInterval;
    repeater->_startDelay = v.startDelay;
    return repeater;
}

engine::GameObject* BuildTripleSniperRifle(const GunTemplateValues& v, GunSO* stats) {
    RifleFrame r = BuildRifleFrame(v);
    engine::GameObject* root = r.c.f.root;
    auto* gun = root->AddComponent<Weapon::TripleSniperRifle>();
    gun->_shotsRepeater = ShotClock(root, v);
    gun->_radius = v.beamRadius;
    gun->_aimPositionRange = v.aimPositionRange;
    gun->_aimDirectionRange = v.aimDirectionRange;
    // At least 2, which the parser ensures: the fan is spread over the gaps between shots, so 3
    // shots have 2 gaps and a single shot would mean dividing by 0.
    gun->_bulletsPerShoot = v.bulletsPerShoot;
    FinishRifle(gun, r, v, stats);
    auto* bot = root->AddComponent<Weapon::TripleSniperRifleBotLinker>();
    bot->_gun = gun;
    auto* player = root->AddComponent<Weapon::TripleSniperRiflePlayerLinker>();
    player->_gun = gun;
    gun->_sounds = bot->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    root->AddComponent<Weapon::TripleSniperRifleAimAssist>();
    root->SetActive(true);
    return root;
}

// Wired like the triple rifle, but without a salvo count: each tick of the clock stands for one
// shot.
engine::GameObject* BuildAutomaticSniperRifle(const GunTemplateValues& v, GunSO* stats) {
    RifleFrame r = BuildRifleFrame(v);
    engine::GameObject* root = r.c.f.root;
    auto* gun = root->AddComponent<Weapon::AutomaticSniperRifle>();
    gun->_shotsRepeater = ShotClock(root, v);
    gun->_radius = v.beamRadius;
    gun->_aimPositionRange = v.aimPositionRange;
    gun->_aimDirectionRange = v.aimDirectionRange;
    FinishRifle(gun, r, v, stats);
    auto* bot = root->AddComponent<Weapon::AutomaticSniperRifleBotLinker>();
    bot->_gun = gun;
    auto* player = root->AddComponent<Weapon::AutomaticSniperRiflePlayerLinker>();
    player->_gun = gun;
    gun->_sounds = bot->_sounds = player->_sounds = SoundBank::Current();
    player->SetEnabled(false);
    root->AddComponent<Weapon::AutomaticSniperRifleAimAssist>();
    root->SetActive(true);
    return root;
}

// The roller: a head in front of the holder with its cylinder, the ground probe ahead of it,
// and the strip's origin under the head; it paints platforms and scenery and searches the
// ground on the paint layers and plain walls.
engine::GameObject* BuildRoller(const GunTemplateValues& v, GunSO* stats) {
    GunFrame f = BuildFrame(v);
    engine::GameObject* root = f.root;
    // The head lies ahead of and below the body's origin, and the probe further down is 0.5 beyond
    // it at the same height, so the ground is tested before the head gets there.
    engine::Transform* head = Child(f.body->gameObject(), "Head", engine::Vector3(0.9f, -0.6f, 0));
    engine::Transform* cylinder = Child(head->gameObject(), "Cylinder", engine::Vector3(0, 0, 0));
    engine::Transform* probe = Child(f.body->gameObject(), "Probe", engine::Vector3(1.4f, -0.6f, 0));
    // The strip runs from the head back along the holder's path: the painter turns the strip
    // origin half a turn about its x, so its mount's up points along the gun.
    engine::Transform* mount = Child(head->gameObject(), "StripMount", engine::Vector3(0, 0, 0));
    // Turning by minus 90 degrees about z takes the up axis (0, 1, 0) to (1, 0, 0), which is the
    // gun's direction. The turn sits on the mount, leaving the strip's own rotation free for the
    // painter to set.
    mount->SetLocalRotation(engine::Quaternion::Euler(0, 0, -90));
    engine::Transform* strip = Child(mount->gameObject(), "Strip", engine::Vector3(0, 0, 0));
    auto* rotator = root->AddComponent<Weapon::RollerRotator>();
    rotator->_rayPointTransform = probe;
    rotator->_rollerTransform = head;
    rotator->_rollerCylinderTransform = cylinder;
    rotator->_rollerRadius = v.rollerRadius;
    rotator->_rotateSpeed = v.rotateSpeed;
    // The bit for the default layer is added here but not in the collider's mask below: the roller
    // follows plain walls and floors, yet paints only what lies on the two paint layers.
    rotator->_layer = (1 << Layers::PaintPlatformLayer()) | (1 << Layers::PaintEnvironmentLayer()) | 1;
    auto* collider = root->AddComponent<Weapon::RollerCollider>();
    collider->_barrel = strip;
    collider->_collideLayer = (1 << Layers::PaintPlatformLayer()) | (1 << Layers::PaintEnvironmentLayer());
    auto* gun = root->AddComponent<Weapon::PaintRoller>();
    gun->_rollerRotator = rotator;
    gun->_collider = collider;
    // The width of painting and the size of the cylinder are separate values: this is _stripRadius
    // from the file, while the rotator above takes _rollerRadius.
    gun->_radius = v.stripRadius;
    gun->_drawFrequency = v.drawFrequency;
    // The common fields are filled in by hand because the roller has no projectiles: FinishGun
    // would also add a projectile hit handler.
    gun->Stats = stats;
    gun->_weaponRotator = f.rotator;
    gun->_barrelTransform = f.barrel;
    gun->_leftHandTransform = Child(f.body->gameObject(), "LeftHand", engine::Vector3(0.3f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(f.body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    gun->_aimProperties = v.aim;
    auto* recharge = root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = v.rechargeDuration;
    gun->_weaponRecharge = recharge;
    auto* renderer = root->AddComponent<Weapon::PaintRollerRenderer>();
    Bind(gun->_onTeamSet, renderer, [renderer](Team t) { renderer->SetTeamColor(t); });
    // The general linkers serve both sides; as with the other guns, only the player's starts
    // switched off.
    root->AddComponent<Weapon::WeaponBotLinker>()->_gun = gun;
    root->AddComponent<Weapon::WeaponPlayerLinker>()->_gun = gun;
    root->GetComponent<Weapon::WeaponPlayerLinker>()->SetEnabled(false);
    root->SetActive(true);
    return root;
}

// Whole and fractional numbers are both accepted. A missing key and a value of another kind, such
// as the text "5", quietly give the fallback, so the range checks after reading are what catches a
// bad result.
float Number(const Json& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}

// Without an "aim" object the defaults in v.aim stay as they are. With one, each key it leaves out
// becomes 0 or false and not the default, so a section has to be written out in full.
void ParseAim(const Json& e, GunTemplateValues& v) {
    if (!e.contains("aim") || !e["aim"].is_object()) return;
    const Json& a = e["aim"];
    v.aim.DetectDistance = Number(a, "DetectDistance", 0);
    v.aim.MinYOffset = Number(a, "MinYOffset", 0);
    v.aim.MaxYOffset = Number(a, "MaxYOffset", 0);
    v.aim._minFightDistance = Number(a, "_minFightDistance", 0);
    v.aim._maxFightDistance = Number(a, "_maxFightDistance", 0);
    v.aim._autoAim = a.value("_autoAim", false);
    v.aim._autoAimDistance = Number(a, "_autoAimDistance", 0);
    v.aim._rotateUpDown = a.value("_rotateUpDown", false);
}

// The rocket and grenade guns: their range and radii, and the projectile's flight. A range
// whose maximum is not above its minimum (the aim divides by the difference) or a flight the
// rocket's curve cannot take is refused.
template <class Refuse>
bool ParseChargeGun(const Json& e, GunTemplateValues& v, const Refuse& refuse) {
    // Reads into v as it goes and then checks the result. On false the reason has been logged and
    // v may be half filled, so the caller must drop it.
    if (!e.contains("projectile") || !e["projectile"].is_object()) {
        refuse("no projectile");
        return false;
    }
    const Json& p = e["projectile"];
    // The current value is passed as the fallback here and below, so a key the file leaves out
    // keeps the default from the struct.
    v.fireInterval = Number(e, "fireInterval", v.fireInterval);
    v.rechargeDuration = Number(e, "rechargeDuration", v.rechargeDuration);
    v.minDamageFactor = Number(e, "_minDamageFactor", v.minDamageFactor);
    v.minDistance = Number(e, "MinDistance", v.minDistance);
    v.maxDistance = Number(e, "MaxDistance", v.maxDistance);
    v.minRadius = Number(e, "MinRadius", v.minRadius);
    v.maxRadius = Number(e, "MaxRadius", v.maxRadius);
    v.gunShootRadius = Number(e, "ShootRadius", v.gunShootRadius);
    v.explosionRadius = Number(e, "ExplosionRadius", v.explosionRadius);
    v.moveSpeed = Number(p, "_moveSpeed", v.moveSpeed);
    v.startSpeed = Number(p, "_startSpeed", v.startSpeed);
    v.startForceTime = Number(p, "_startForceTime", v.startForceTime);
    v.heightOffset = Number(p, "_heightOffset", v.heightOffset);
    v.projectileSpeed = Number(p, "_flySpeed", v.projectileSpeed);
    // Read as a float and cut down to a whole number, so 12.9 becomes 12. The size is brought into
    // range later, when the pool is made.
    v.poolSize = static_cast<int>(Number(p, "pool", static_cast<float>(v.poolSize)));
    ParseAim(e, v);
    // Equal ends are refused as well: 5 and 5 would give a difference of 0 to divide by.
    if (!(v.maxDistance > v.minDistance)) {
        refuse("MaxDistance " + engine::Str(v.maxDistance) + " is not above MinDistance " + engine::Str(v.minDistance));
        return false;
    }
    // Only a rocket uses these three values, so the grenade classes are not held to them and are
    // checked for their own flight speed below.
    if (v.gunClass == GunTemplateValues::Class::Bazooka &&
        (!(v.startSpeed > 0 && v.startSpeed < 1) || !(v.startForceTime >= 0 && v.startForceTime < 1) ||
         !(v.moveSpeed > 0))) {
        refuse("a rocket flight outside 0 < _startSpeed < 1, 0 <= _startForceTime < 1, _moveSpeed > 0");
        return false;
    }
    if (v.gunClass != GunTemplateValues::Class::Bazooka && !(v.projectileSpeed > 0)) {
        refuse("a grenade _flySpeed that is not positive");
        return false;
    }
    // The interval must be above 0, while a recharge of exactly 0 is accepted and means no
    // waiting.
    if (!(v.fireInterval > 0) || !(v.rechargeDuration >= 0)) {
        refuse("a fire interval or recharge that is not positive");
        return false;
    }
    return true;
}

// The rifles and the roller: their own values, no projectile pool. A salvo below 2 (the fan
// divides by the count less one), a shot clock or strip interval that is not positive, or a
// beam that is not longer than 0 is refused.
template <class Refuse>
bool ParseOwnGun(const Json& e, GunTemplateValues& v, const Refuse& refuse) {
    using C = GunTemplateValues::Class;
    // Reads the keys of all four classes in one pass. A key that a class does not use does no
    // harm, since the builder for that class never looks at the field.
    v.fireInterval = Number(e, "fireInterval", v.fireInterval);
    v.startDelay = Number(e, "startDelay", v.startDelay);
    v.rechargeDuration = Number(e, "rechargeDuration", v.rechargeDuration);
    v.minDamageFactor = Number(e, "_minDamageFactor", v.minDamageFactor);
    v.beamLength = Number(e, "_maxDistance", v.beamLength);
    v.minBeamRadius = Number(e, "_minRadius", v.minBeamRadius);
    v.maxBeamRadius = Number(e, "_maxRadius", v.maxBeamRadius);
    v.beamRadius = Number(e, "_radius", v.beamRadius);
    v.paintDelay = Number(e, "_paintDelay", v.paintDelay);
    v.aimPositionRange = Number(e, "_aimPositionRange", v.aimPositionRange);
    v.aimDirectionRange = Number(e, "_aimDirectionRange", v.aimDirectionRange);
    // Without the key a salvo has 3 shots; the number is given here instead of the struct's own
    // default.
    v.bulletsPerShoot = static_cast<int>(Number(e, "_bulletsPerShoot", 3));
    // The section is optional; without it the damage values keep their defaults.
    if (e.contains("bullet") && e["bullet"].is_object()) {
        v.damageDecrease = Number(e["bullet"], "_damageDecrease", v.damageDecrease);
        v.bulletMinDamage = Number(e["bullet"], "_minDamage", v.bulletMinDamage);
    }
    v.stripRadius = Number(e, "_stripRadius", v.stripRadius);
    v.drawFrequency = Number(e, "_drawFrequency", v.drawFrequency);
    v.rollerRadius = Number(e, "_rollerRadius", v.rollerRadius);
    v.rotateSpeed = Number(e, "_rotateSpeed", v.rotateSpeed);
    ParseAim(e, v);
    // The roller leaves before the beam checks, which would ask it for a beam length it does not
    // have.
    if (v.gunClass == C::Roller) {
        if (!(v.drawFrequency > 0)) {
            refuse("a _drawFrequency that is not positive");
            return false;
        }
        return true;
    }
    if (!(v.beamLength > 0) || !(v.rechargeDuration >= 0)) {
        refuse("a _maxDistance that is not positive or a negative recharge");
        return false;
    }
    // The single-shot rifle has no repeater, so its interval is never used and need not be valid.
    if (v.gunClass != C::SniperRifle && !(v.fireInterval > 0)) {
        refuse("a fire interval that is not positive");
        return false;
    }
    // With 2 shots the fan's divisor is 1, the smallest that works; 1 shot would make it 0.
    if (v.gunClass == C::TripleSniperRifle && v.bulletsPerShoot < 2) {
        refuse("a salvo of fewer than 2 shots");
        return false;
    }
    return true;
}

// The shared pool: one child pool per weapon type that has a gun template.
engine::GameObject* BuildGunsPool(const std::vector<WeaponType>& types) {
    // Each child pool is given only the name of its gun's template, and the names are the ones the
    // constructor registered through TemplateName. That shared function keeps the two sides in
    // step.
    engine::GameObject* root = engine::GameObject::Create("GunsPool");
    auto* pools = root->AddComponent<Weapon::GunsPoolMono>();
    struct Entry {
        WeaponType type;
        const char* gunTemplate;
    };
    std::vector<Entry> entries;
    std::vector<std::string> names;
    for (WeaponType type : types) names.push_back(WeaponContent::TemplateName(type));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string& gunTemplate = names[i];
        engine::GameObject* child = engine::GameObject::Create("Pool." + gunTemplate);
        child->transform()->SetParent(root->transform(), false);
        auto* pool = child->AddComponent<Weapon::GunPoolMono>();
        pool->_gunTemplate = engine::Template(gunTemplate);
        // The slot is the enum value of the type, not the position in the list. Types without a
        // template leave their slot as it was, so the pools may have gaps.
        pools->_pools[static_cast<std::size_t>(types[i])] = pool;
    }
    return root;
}

}  // namespace

// The order of the steps counts: assets first, because the guns' stats come from them, then the
// splash pool that projectiles borrow, then each projectile pool ahead of the gun that fires from
// it, and last the gun pool, once the list of types is complete.
WeaponContent::WeaponContent(const std::string& gunAssetsPath, const std::string& templatesPath)
    : _guns(std::make_shared<GunList>(GunSOAssets::Load(gunAssetsPath))),
      _holster(std::make_unique<Weapon::PoolGunsHolsterSO>("PoolGunsHolsterSO")),
      _bulletSplashes(std::make_unique<Pool::BaseSplashPool>("MachineBulletSplashPool")) {
    // A second owner of the asset list. The template functions below copy it, so the stats
    // pointers they hold stay valid for as long as the templates themselves do.
    std::shared_ptr<const GunList> guns = _guns;
    engine::Templates::Register(kPaintUnitTemplate, [] { return BuildPaintUnit(); });
    engine::Templates::Register(kPourTubeTemplate, [] { return BuildPourTube(); });

    // An empty path selects the file among the game's resources; a path that is given is used as
    // it is.
    const std::string path = templatesPath.empty() ? engine::Resources::PathOf(kGunTemplatesFile) : templatesPath;
    std::vector<GunTemplateValues> values;
    // A file that cannot be read leaves the list empty, so the loop below does nothing and the
    // pistol, which needs no file, is still made. Text that is not JSON is already handled inside
    // ParseTemplates.
    try {
        values = ParseTemplates(engine::File::ReadAllText(path), path);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Gun templates: cannot read " + path + " (" + e.what() + "); only the pistol is made");
    }
    const std::string splashTemplate = "MachineBulletSplash";
    engine::Templates::Register(splashTemplate, [] { return BuildBulletSplash(); });
    // The pool is a plain object owned here, so its enabling is called by hand, after prefab and
    // capacity are set. The destructor makes the matching OnDisable call.
    _bulletSplashes->_prefab = engine::Template(splashTemplate);
    _bulletSplashes->_initialCapacity = 20;
    _bulletSplashes->OnEnable();
    // A bare pointer for the template functions. It stays valid only while this object lives, so
    // no gun or projectile may be built from these templates after that.
    Pool::BaseSplashPool* splashes = _bulletSplashes.get();
    engine::Templates::Register(kPistolTemplate, [guns, splashes] { return BuildPistol(*guns, splashes); });
    _templateTypes.push_back(WeaponType::Pistol);
    for (const GunTemplateValues& v : values) {
        // Null when the assets have no gun of this type; the template is registered even so.
        GunSO* stats = Find(*guns, v.type);
        using C = GunTemplateValues::Class;
        // These four classes have no projectile template or pool, so they are registered here and
        // skip the rest of the loop.
        if (v.gunClass == C::SniperRifle || v.gunClass == C::TripleSniperRifle ||
            v.gunClass == C::AutomaticSniperRifle || v.gunClass == C::Roller) {
            // An entry marked as not pooled is registered under its own name. Under the type's
            // name it would collide with the pooled gun of the same type.
            const std::string name = v.inPool ? TemplateName(v.type) : ExtraTemplateName(v.name);
            // The values are copied into the function, because the parsed list is gone once the
            // constructor returns. The assets are captured just to keep the stats alive.
            engine::Templates::Register(name, [v, guns, stats]() -> engine::GameObject* {
                (void)guns;
                switch (v.gunClass) {
                    case C::SniperRifle:
                        return BuildSniperRifle(v, stats);
                    case C::TripleSniperRifle:
                        return BuildTripleSniperRifle(v, stats);
                    case C::AutomaticSniperRifle:
                        return BuildAutomaticSniperRifle(v, stats);
                    // Only the roller is left at this point, as the condition above lets in no
                    // other class.
                    default:
                        return BuildRoller(v, stats);
                }
            });
            // Only pooled guns join the list from which the shared pool is made.
            if (v.inPool) _templateTypes.push_back(v.type);
            continue;
        }
        // Named after the gun's entry, whereas the gun's own template is named after its type.
        const std::string bulletTemplate = "Bullet." + v.name;
        const bool grenades = v.gunClass == C::GrenadeGun || v.gunClass == C::AutomaticGrenadeGun;
        const bool blobsClass = v.gunClass == C::Bloblobber || v.gunClass == C::BigBlobber;
        // The last branch covers the machine gun and the shotgun classes, which share one bullet
        // builder.
        if (v.gunClass == C::Bazooka)
            engine::Templates::Register(bulletTemplate, [v, splashes] { return BuildRocket(v, splashes); });
        else if (grenades)
            engine::Templates::Register(bulletTemplate, [v, splashes] { return BuildGrenade(v, splashes); });
        else if (blobsClass)
            engine::Templates::Register(bulletTemplate, [v, splashes] { return BuildBlob(v, splashes); });
        else
            engine::Templates::Register(bulletTemplate, [v, splashes] { return BuildBullet(v, splashes); });
        auto pool = std::make_unique<Weapon::ProjectilePool>(v.name + "BulletPool");
        pool->_prefab = engine::Template(bulletTemplate);
        // Clamped before it is narrowed to one byte: 300 would otherwise wrap round to 44. A size
        // of 0 or less becomes 1.
        pool->_initialCapacity = static_cast<uint8_t>(std::clamp(v.poolSize, 1, 255));
        pool->OnEnable();
        // Taken before the pool moves into the map. Moving the owner does not move the pool, so
        // the address stays right.
        Weapon::ProjectilePool* bullets = pool.get();
        // No entry is ever replaced: the parser refuses a second projectile gun of the same type.
        _bulletPools[v.type] = std::move(pool);
        // The gun template follows the same class split as the projectile above. Both chains must
        // be extended together when a class is added, or the new gun falls through to the machine
        // gun with ordinary bullets.
        if (v.gunClass == C::Bloblobber)
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;
                return BuildBloblobber(v, stats, bullets);
            });
        else if (v.gunClass == C::BigBlobber)
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;
                return BuildBigBlobber(v, stats, bullets);
            });
        else if (grenades)
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;
                return BuildGrenadeGun(v, stats, bullets);
            });
        else if (v.gunClass == C::Bazooka)
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;
                return BuildBazooka(v, stats, bullets);
            });
        else if (v.gunClass == GunTemplateValues::Class::ShotGun)
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;  // keeps the assets alive as long as the template
                return BuildShotGun(v, stats, bullets);
            });
        else
            engine::Templates::Register(TemplateName(v.type), [v, guns, stats, bullets] {
                (void)guns;
                return BuildMachineGun(v, stats, bullets);
            });
        _templateTypes.push_back(v.type);
    }
    // A copy for the template function, taken after the loop so that it holds each registered
    // pooled type. Registering it earlier would leave guns out of the pool.
    std::vector<WeaponType> types = _templateTypes;
    engine::Templates::Register(kGunsPoolTemplate, [types] { return BuildGunsPool(types); });
    // The holster refers to the pool by its template name and is enabled last, when everything
    // that template needs has been registered.
    _holster->_gunsPoolTemplate = engine::Template(kGunsPoolTemplate);
    _holster->OnEnable();
}

// Disabled in the reverse of the order of setup: first the projectile pools, whose bullets use the
// splashes, then the splash pool. The body runs before the members are destroyed, so each pool is
// still whole at its call.
WeaponContent::~WeaponContent() {
    for (auto& [type, pool] : _bulletPools) pool->OnDisable();
    _bulletSplashes->OnDisable();
}

// Null for the pistol, the rifles, the roller and any type whose entry was refused. The pool stays
// owned by this object.
Weapon::ProjectilePool* WeaponContent::BulletPool(WeaponType type) const {
    auto found = _bulletPools.find(type);
    return found == _bulletPools.end() ? nullptr : found->second.get();
}

// The one place where a type becomes a template name, used both for registering guns and for
// filling the shared pool. The pistol has its own constant; the others get "Gun." and the text of
// the enum value.
std::string WeaponContent::TemplateName(WeaponType type) {
    if (type == WeaponType::Pistol) return kPistolTemplate;
    return "Gun." + engine::Enum::ToString(type);
}

// Damage is kept local: an unusable file gives an empty list, a bad entry is logged and skipped,
// and the entries after it are still read. The results keep the order of the file, and where two
// entries clash the first one wins.
std::vector<GunTemplateValues> WeaponContent::ParseTemplates(const std::string& text, const std::string& source) {
    std::vector<GunTemplateValues> out;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Gun templates " + source + ": not JSON (" + e.what() + "); only the pistol is made");
        return out;
    }
    if (!root.is_object() || !root.contains("Guns") || !root["Guns"].is_array()) {
        engine::Debug::LogError("Gun templates " + source + ": no \"Guns\" array; only the pistol is made");
        return out;
    }
    std::size_t index = 0;
    for (const Json& e : root["Guns"]) {
        GunTemplateValues v;
        // An entry without a name is called by its position, counted from 0, so that the log can
        // point at it: the third entry becomes "#2".
        v.name = e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>()
                                                                              : "#" + std::to_string(index);
        // Counted before any check can skip the entry, so the numbers match the positions in the
        // file even after refusals.
        ++index;
        auto refuse = [&](const std::string& why) {
            engine::Debug::LogError("Gun template " + v.name + " (" + source + "): " + why +
                                    "; refused, holders of this type keep the pistol");
        };
        if (!e.is_object()) {
            refuse("not an object");
            continue;
        }
        // Anything but a whole number turns into -1, which the range check below refuses together
        // with 0.
        const int type = e.contains("_weaponType") && e["_weaponType"].is_number_integer() ? e["_weaponType"].get<int>() : -1;
        // The upper bound keeps the cast below within the enum, and with it the slot number that
        // the shared gun pool takes from the type.
        if (type <= 0 || type >= WeaponTypeCount) {
            refuse("no projectile gun type");
            continue;
        }
        v.type = static_cast<WeaponType>(type);
        const std::string cls = e.contains("class") && e["class"].is_string() ? e["class"].get<std::string>() : "";
        using C = GunTemplateValues::Class;
        // The text in the file is matched exactly, including case. A new class needs a row here as
        // well as a builder in the constructor.
        const std::pair<const char*, C> kClasses[] = {
            {"MachineGun", C::MachineGun}, {"ShotGun", C::ShotGun},     {"Bazooka", C::Bazooka},
            {"GrenadeGun", C::GrenadeGun}, {"AutomaticGrenadeGun", C::AutomaticGrenadeGun},
            {"Bloblobber", C::Bloblobber}, {"BigBlobber", C::BigBlobber},
            {"SniperRifle", C::SniperRifle}, {"TripleSniperRifle", C::TripleSniperRifle},
            {"AutomaticSniperRifle", C::AutomaticSniperRifle}, {"Roller", C::Roller}};
        bool known = false;
        // The names in the table differ, so at most one row matches; without a match the class
        // keeps its default, which is why the separate flag is needed.
        for (const auto& [name, c] : kClasses)
            if (cls == name) v.gunClass = c, known = true;
        if (!known) {
            refuse("unknown gun class \"" + cls + "\"");
            continue;
        }
        // Pooled unless the file says false outright: a missing key or a value that is not a
        // boolean counts as true.
        v.inPool = !e.contains("inPool") || !e["inPool"].is_boolean() || e["inPool"].get<bool>();
        if (v.gunClass == C::SniperRifle || v.gunClass == C::TripleSniperRifle || v.gunClass == C::AutomaticSniperRifle ||
            v.gunClass == C::Roller) {
            if (!ParseOwnGun(e, v, refuse)) continue;
            bool duplicate = false;
            // Only two pooled entries of one type clash. Entries that are not pooled have their
            // own template names, so several may share a type with each other and with a pooled
            // one.
            for (const GunTemplateValues& o : out) duplicate = duplicate || (o.inPool && v.inPool && o.type == v.type);
            if (duplicate) {
                refuse("a second template of its type");
                continue;
            }
            out.push_back(v);
            continue;
        }
        const bool charge = v.gunClass == C::Bazooka || v.gunClass == C::GrenadeGun || v.gunClass == C::AutomaticGrenadeGun;
        if (charge) {
            if (!ParseChargeGun(e, v, refuse)) continue;
            bool duplicate = false;
            // Stricter than for the rifles: a type may occur once whatever inPool says, because
            // the projectile pools are kept by type.
            for (const GunTemplateValues& o : out) duplicate = duplicate || o.type == v.type;
            if (duplicate) {
                refuse("a second template of its type");
                continue;
            }
            out.push_back(v);
            continue;
        }
        // Four classes are left here, the machine gun, the shotgun and the two blob guns, and each
        // of them launches through a spawner.
        if (!e.contains("spawner") || !e["spawner"].is_object()) {
            refuse("no spawner");
            continue;
        }
        // Some keys occur on both levels with different meanings: _distance in the entry becomes
        // v.distance, and _distance in the spawner section becomes v.spawnDistance. The same holds
        // for _bulletsPerShoot.
        const Json& sp = e["spawner"];
        v.fireInterval = Number(e, "fireInterval", v.fireInterval);
        v.rechargeDuration = Number(e, "rechargeDuration", v.rechargeDuration);
        v.bulletsPerShoot = static_cast<int>(Number(e, "_bulletsPerShoot", static_cast<float>(v.bulletsPerShoot)));
        v.distance = Number(e, "_distance", v.distance);
        v.aimRadius = Number(e, "_aimRadius", v.aimRadius);
        v.spawnDistance = Number(sp, "_distance", v.spawnDistance);
        v.distanceRange = Number(sp, "_distanceRange", v.distanceRange);
        v.directionRange = Number(sp, "_directionRange", v.directionRange);
        v.startAngle = Number(sp, "_startAngle", v.startAngle);
        v.dropSpeed = Number(sp, "_dropSpeed", v.dropSpeed);
        v.dropSpeedRandom = Number(sp, "_dropSpeedRandom", v.dropSpeedRandom);
        v.flySpeed = Number(sp, "_flySpeed", v.flySpeed);
        v.shootRadius = Number(sp, "_shootRadius", v.shootRadius);
        v.fanBullets = static_cast<int>(Number(sp, "_bulletsPerShoot", static_cast<float>(v.fanBullets)));
        // The launch speed is the root of 20 x (distance + a draw in +-range): a spread above
        // the range would make it the root of a negative number.
        if (v.distanceRange > v.spawnDistance || v.spawnDistance < 0) {
            // Equal values still pass: with distance 5 and range 5 the lowest draw gives 20 x 0 =
            // 0. With range 6 it would be 20 x -1 = -20, which has no real root.
            refuse("the spawner's _distanceRange " + engine::Str(v.distanceRange) + " exceeds its _distance " +
                   engine::Str(v.spawnDistance));
            continue;
        }
        // The fan needs at least one pellet, while the gun's own count may be 0. The interval is
        // checked for the volley guns too, although only the repeating ones use it.
        if (v.fireInterval <= 0 || v.fanBullets <= 0 || v.bulletsPerShoot < 0) {
            refuse("a fire interval or pellet count that is not positive");
            continue;
        }
        v.shootForce = Number(sp, "_shootForce", v.shootForce);
        v.forceRange = Number(sp, "_forceRange", v.forceRange);
        if (v.gunClass == C::Bloblobber || v.gunClass == C::BigBlobber) {
            if (!e.contains("blob") || !e["blob"].is_object()) {
                refuse("no blob");
                continue;
            }
            const Json& b = e["blob"];
            v.collisionAmount = static_cast<int>(Number(b, "_collisionAmount", static_cast<float>(v.collisionAmount)));
            v.lifeTime = Number(b, "_lifeTime", v.lifeTime);
            // Without the key a blob's radius is 4, and not the struct's default that the bullets
            // use.
            v.bulletRadius = Number(b, "_radius", 4);
            v.stretchFactor = Number(b, "_stretchFactor", v.stretchFactor);
            v.maxStretch = Number(b, "_maxStretch", v.maxStretch);
            v.bounciness = Number(b, "bounciness", v.bounciness);
            v.poolSize = static_cast<int>(Number(b, "pool", static_cast<float>(v.poolSize)));
            // A blob that never ends by age would be lost in a fall off the level; a zero
            // stretch factor divides by zero.
            if (!(v.lifeTime > 0) || v.stretchFactor == 0) {
                refuse("a blob _lifeTime that is not positive or a _stretchFactor of 0");
                continue;
            }
        }
        // Read after the blob section, so if a blob gun has both, the radius and pool size given
        // here win.
        if (e.contains("bullet") && e["bullet"].is_object()) {
            v.bulletRadius = Number(e["bullet"], "_radius", v.bulletRadius);
            v.poolSize = static_cast<int>(Number(e["bullet"], "pool", static_cast<float>(v.poolSize)));
        }
        ParseAim(e, v);
        bool duplicate = false;
        // Compared with everything accepted so far, pooled or not; refused entries are not in the
        // list and so do not block a later one of their type.
        for (const GunTemplateValues& o : out) duplicate = duplicate || o.type == v.type;
        if (duplicate) {
            refuse("a second template of its type");
            continue;
        }
        out.push_back(v);
    }
    return out;
}

// Builds the aims under one inactive root. The player's aims are made at once as children, the
// bots' are only registered as templates for the registry's pools, and the registry itself is
// wired last. The test shows the result of waking: the static slots and pools are filled.
engine::GameObject* BuildWeaponAim(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("WeaponAim");
    go->SetActive(false);
    // Without a parent the object stays at the top of the scene.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // The player's shotgun cone: a flat disc drawn by the cone shader, hidden until aiming.
    engine::GameObject* cone = engine::GameObject::Create("ShotGunAim");
    cone->transform()->SetParent(go->transform(), false);
    auto* shotGunAim = cone->AddComponent<Weapon::ShotGunAim>();
    engine::Transform* coneMesh = Child(cone, "Cone", engine::Vector3(0, 0.05f, 0));
    coneMesh->gameObject()->AddComponent<engine::MeshFilter>();
    auto* coneRenderer = coneMesh->gameObject()->AddComponent<engine::MeshRenderer>();
    coneRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    shotGunAim->_aimRenderer = coneRenderer;
    shotGunAim->_aimTransform = coneMesh;
    shotGunAim->_aim = coneMesh->gameObject();
    // Only the mesh child is hidden. The aim component sits on the object above it and stays
    // active, so it can show the cone again.
    coneMesh->gameObject()->SetActive(false);
    // The beams stop on the level's walls, floors and scenery only: they run through the
    // characters, towers, turrets and boxes on the way, which the shot's sweep then hits.
    const int surfaces = (1 << Layers::PaintPlatformLayer()) | (1 << Layers::PaintEnvironmentLayer()) | 1;
    // The player's beams: lines on the level's walls and floors.
    auto beam = [go](const char* name) {
        // Each beam object stays active with its line switched off, so that the aim component
        // added to it can wake and later turn the line on. Two positions are enough for a straight
        // beam, one at each end.
        engine::GameObject* b = engine::GameObject::Create(name);
        b->transform()->SetParent(go->transform(), false);
        auto* line = b->AddComponent<engine::LineRenderer>();
        line->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        line->SetPositionCount(2);
        line->enabled = false;
        return b;
    };
    engine::GameObject* sniper = beam("SniperRifleAim");
    auto* sniperAim = sniper->AddComponent<Weapon::SniperRiflePlayerAim>();
    sniperAim->_line = sniper->GetComponent<engine::LineRenderer>();
    sniperAim->_hitLayers = surfaces;
    engine::GameObject* spread = beam("AutomaticSniperRifleAim");
    auto* spreadAim = spread->AddComponent<Weapon::AutomaticSniperRiflePlayerAim>();
    spreadAim->_line = spread->GetComponent<engine::LineRenderer>();
    spreadAim->_hitLayers = surfaces;
    // The bots' aims compute only: empty objects with the aim on them.
    engine::Templates::Register("Aim.SniperRifleBot", [surfaces] {
        auto* b = engine::GameObject::Create("SniperRifleBotAim");
        b->AddComponent<Weapon::SniperRifleBotAim>()->_hitLayers = surfaces;
        return b;
    });
    // The layer mask is captured by value, since the template function is used after this function
    // has returned.
    engine::Templates::Register("Aim.AutomaticSniperRifleBot", [surfaces] {
        auto* b = engine::GameObject::Create("AutomaticSniperRifleBotAim");
        b->AddComponent<Weapon::AutomaticSniperRfileBotAim>()->_hitLayers = surfaces;
        return b;
    });
    // The trajectory aims' ground: platforms, scenery and plain walls.
    const int ground = (1 << Layers::PaintPlatformLayer()) | (1 << Layers::PaintEnvironmentLayer()) | 1;
    // Makes a landing circle that starts hidden. Here the whole child is deactivated, while the
    // beam lambda only disables the line, because the line shares its object with the aim
    // component.
    auto circle = [](engine::GameObject* owner, const char* name) {
        engine::Transform* c = Child(owner, name, engine::Vector3(0, 0, 0));
        c->gameObject()->AddComponent<engine::MeshFilter>();
        auto* r = c->gameObject()->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        c->gameObject()->SetActive(false);
        return r;
    };
    // The player's bazooka landing circle (its line stays hidden: nothing sets its start).
    engine::GameObject* bazooka = beam("BazookaAim");
    auto* bazookaAim = bazooka->AddComponent<Weapon::BazookaPlayerAim>();
    bazookaAim->_line = bazooka->GetComponent<engine::LineRenderer>();
    bazookaAim->_layerMask = ground;
    bazookaAim->_startAngle = 20;
    bazookaAim->_endPositionOffset = 0.5f;
    bazookaAim->_circleRenderer = circle(bazooka, "Circle");
    bazookaAim->_circleTransform = bazookaAim->_circleRenderer->transform();
    // The player's grenade parabola, dotted, and its landing circle.
    engine::GameObject* grenade = beam("GrenadeGunAim");
    auto* grenadeAim = grenade->AddComponent<Weapon::GrenadeGunPlayerAim>();
    grenadeAim->_line = grenade->GetComponent<engine::LineRenderer>();
    grenadeAim->_layerMask = ground;
    grenadeAim->_pointsCount = 20;
    grenadeAim->_maxHeight = 4;
    grenadeAim->_circleRenderer = circle(grenade, "Circle");
    grenadeAim->_circleTransform = grenadeAim->_circleRenderer->transform();
    engine::Templates::Register("Aim.BazookaBot", [ground] {
        auto* b = engine::GameObject::Create("BazookaBotAim");
        auto* a = b->AddComponent<Weapon::BazookaBotAim>();
        a->_layerMask = ground;
        // The same angle and offset as on the player's bazooka aim. Changed on one side only, bots
        // and player would land their rockets by different rules; the grenade aims share their
        // _maxHeight of 4 in the same way.
        a->_startAngle = 20;
        a->_endPositionOffset = 0.5f;
        return b;
    });
    engine::Templates::Register("Aim.GrenadeGunBot", [ground] {
        auto* b = engine::GameObject::Create("GrenadeGunBotAim");
        auto* a = b->AddComponent<Weapon::GrenadeGunBotAim>();
        a->_layerMask = ground;
        a->_maxHeight = 4;
        return b;
    });
    // The sniper shots' streaks: four pools of nominal lengths 25, 50, 75 and 100 % of 24 units.
    engine::Templates::Register("Splash.SniperShot", [] {
        auto* s = engine::GameObject::Create("SniperShotSplash");
        s->SetActive(false);
        s->AddComponent<engine::MeshFilter>();
        auto* renderer = s->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        auto* changer = s->AddComponent<MeshChanger>();
        changer->_meshRenderer = renderer;
        auto* animator = s->AddComponent<MeshAnimator>();
        animator->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>()};
        animator->_duration = 0.15f;
        animator->_meshChanger = changer;
        return s;
    });
    engine::GameObject* streaks = engine::GameObject::Create("SniperRiffleSplash");
    // Inactive while its lists are filled, so the component does not wake with empty pools.
    streaks->SetActive(false);
    streaks->transform()->SetParent(go->transform(), false);
    auto* splash = streaks->AddComponent<SniperRiffleSplash>();
    // Four pools of four streaks each, 16 in total; the number of pools has to match the number of
    // lengths below.
    splash->_splashPools.resize(4);
    for (SplashPool& pool : splash->_splashPools) {
        pool._splashPrefab = engine::Template("Splash.SniperShot");
        pool._amount = 4;
    }
    // Lengths in percent of the maximum below: 6, 12, 18 and 24 units. The half distances are the
    // midpoints between neighbours, such as (25 + 50) / 2 = 37.5, so there is one fewer of them.
    // Change the lists together.
    splash->_splashDistance = {25, 50, 75, 100};
    splash->_splashHalfDistance = {37.5f, 62.5f, 87.5f};
    splash->_maxSplashDistance = 24;
    // Sets only the object's own flag. The parent is still inactive, so the streaks come to life
    // with the activation at the end.
    streaks->SetActive(true);
    go->AddComponent<Weapon::SniperRifleBotAimPool>();
    // Added after the aims exist, because it takes pointers to the player's ones. For the bots it
    // gets a template name and a count of 4 for each of the four pools.
    auto* registry = go->AddComponent<Weapon::WeaponAim>();
    registry->_sniperRifleAim = sniperAim;
    registry->_sniperRifleBotAimPool._prefab = engine::Template("Aim.SniperRifleBot");
    registry->_sniperRifleBotAimPool._count = 4;
    registry->_automaticSniperRifleAim = spreadAim;
    registry->_automaticSniperRifleBotAimPool._prefab = engine::Template("Aim.AutomaticSniperRifleBot");
    registry->_automaticSniperRifleBotAimPool._count = 4;
    registry->_shotGunAim = shotGunAim;
    registry->_bazookaAim = bazookaAim;
    registry->_bazookaBotAimPool._prefab = engine::Template("Aim.BazookaBot");
    registry->_bazookaBotAimPool._count = 4;
    registry->_grenadeGunAim = grenadeAim;
    registry->_grenadeGunBotAimPool._prefab = engine::Template("Aim.GrenadeGunBot");
    registry->_grenadeGunBotAimPool._count = 4;
    // Waking happens here and not before; a field set after this line would come too late for the
    // registry's start.
    go->SetActive(true);
    return go;
}

// Nothing is built yet: the content is made at each start by the registered function, so every
// start reads the assets and values afresh.
void WeaponContent::RegisterContent() {
    engine::GameState::AddStartup([] { MakeForThisStart(); });
}

WeaponContent* WeaponContent::MakeForThisStart() {
    // The game state owns the object, and _current only borrows it. The gun values' path is left
    // at its default.
    _current = engine::GameState::Own(std::make_unique<WeaponContent>(GunSOAssets::DefaultPath()));
    return _current;
}

void WeaponContent::RegisterStatics() {
    // Clears the borrowed pointer without deleting anything, as the owner does that. Left out, the
    // pointer would still name the previous start's content after a reset.
    engine::GameState::AddReset([] { _current = nullptr; });
    // The other resets clear the static state of the weapon classes, so that one start does not
    // see the input, aims or lists of the one before.
    engine::GameState::AddReset(&Weapon::WeaponInputSystem::ResetStatics);
    engine::GameState::AddReset(&Weapon::WeaponAIFactory::ResetList);
    engine::GameState::AddReset(&Weapon::JoystickEvents::ResetStatics);
    engine::GameState::AddReset(&WeaponManager::ResetStatics);
    engine::GameState::AddReset(&Weapon::WeaponAim::ResetStatics);
    engine::GameState::AddReset(&SniperRiffleSplash::ResetStatics);
}

// Null when the assets have no gun of the type; the list keeps ownership.
GunSO* WeaponContent::Gun(WeaponType type) const {
    return Find(*_guns, type);
}

// A new vector on each call, in asset order. The pointers are borrowed, so adding to or clearing
// the result does not touch the assets.
std::vector<GunSO*> WeaponContent::Guns() const {
    std::vector<GunSO*> out;
    for (const auto& g : *_guns) out.push_back(g.get());
    return out;
}

}  // namespace Tolvern::Scenes
