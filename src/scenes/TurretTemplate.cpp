/*
 * Builds the turret, its bullet and the bullet's splash as inactive object trees, and registers
 * the builders under template names. A registered builder keeps its own copy of the values but
 * only a raw pointer to a pool, so that pool has to live as long as the template is used.
 * TurretBullets joins the two sides: it owns both pools, registers the bullet templates that fill
 * them, and lends its bullet pool to the turret template. In a built turret the shot clock drives
 * the rest, as each tick fires, recoils the barrel and then tells the Turret.
 */
#include "scenes/TurretTemplate.h"

#include <memory>
#include <vector>

#include "core/Async/EventRepeater.h"
#include "engine/core/GameState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/Turret.h"
#include "match/TurretBarrel.h"
#include "match/TurretBulletCollisions.h"
#include "match/TurretBulletMover.h"
#include "match/TurretFill.h"
#include "match/TurretFlasher.h"
#include "match/TurretJarRender.h"
#include "match/TurretRenderer.h"
#include "match/TurretRotator.h"
#include "match/TurretShooter.h"
#include "match/TurretTargetDetector.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Splash/BulletSplash.h"
#include "paint/Splash/MeshAnimator.h"
#include "weapons/ProjectilePool.h"
#include "weapons/TurretBullet.h"

namespace Tolvern::Scenes {

namespace {

constexpr const char* kTurretShader = "Tolvern/Turret";

// The shader is looked up by name on each call and registered only when it is not found, so all
// turret materials share one shader and no pointer to it is kept here between calls.
engine::Shader* TurretShader() {
    if (engine::Shader* s = engine::Shader::Find(kTurretShader)) return s;
    using engine::ShaderPropertyType;
    engine::ShaderDesc d;
    d.name = kTurretShader;
    d.properties = {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_UpColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_EdgrColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_GlowColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_GlowPower", ShaderPropertyType::Float, {2, 0, 0, 0}},
                    {"_OutlineColor", ShaderPropertyType::Color, {0, 0, 0, 1}},
                    {"_OutlineColor2", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_OutlineScale2", ShaderPropertyType::Float, {0, 0, 0, 0}},
                    {"_Flash", ShaderPropertyType::Float, {0, 0, 0, 0}},
                    {"_Fill", ShaderPropertyType::Float, {0, 0, 0, 0}}};
    return engine::Shader::Register(std::move(d));
}

// A mesh renderer with `count` materials of the turret shader, each the renderer's own.
engine::MeshRenderer* Mesh(engine::GameObject* go, int count) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> all;
    for (int i = 0; i < count; ++i) all.push_back(std::make_shared<engine::Material>(TurretShader()));
    r->SetSharedMaterials(all);
    return r;
}

// Offsets add up down the tree: the muzzle is 0.5 beyond a barrel 0.6 out, so 1.1 along the head's
// -x, and 1.2 + 0.3 = 1.5 above the root.
engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The root is inactive from its creation to the return, so no component runs before its pointers
// are set. Components are added in order of need: those that others point to come first, and
// Turret, which refers to most of them, comes last.
engine::GameObject* Build(const TurretValues& v, Pool::BasePoolSO<Weapon::Projectile>* bullets) {
    auto* root = engine::GameObject::Create("Turret");
    root->SetActive(false);
    auto* base = Child("Base", root->transform(), {0, 0, 0});
    auto* leg = Mesh(base, 1);
    // The rotating part aims along its local -x; the head tilts on it, the barrel sits in it.
    auto* rotor = Child("Rotor", base->transform(), {0, 1.2f, 0});
    auto* head = Child("Head", rotor->transform(), {0, 0.3f, 0});
    auto* body = Mesh(head, 3);
    auto* paint = Mesh(Child("Paint", head->transform(), {0, 0, 0}), 1);
    auto* barrelGo = Child("Barrel", head->transform(), {-0.6f, 0, 0});
    auto* muzzle = Child("Muzzle", barrelGo->transform(), {-0.5f, 0, 0});
    muzzle->transform()->SetLocalEulerAngles({0, -90, 0});  // forward along the aiming axis
    auto* gauge = Mesh(Child("Gauge", base->transform(), {0, 0.6f, 0.4f}), 1);
    auto* clockGo = Child("ShotClock", root->transform(), {0, 0, 0});

    auto* fill = root->AddComponent<TurretFill>();
    fill->_maxHealth = v.tankMaxHealth;
    auto* renderer = root->AddComponent<TurretRenderer>();
    renderer->_paintRenderer = paint;
    renderer->_mainRenderer = body;
    renderer->_nijkaRenderer = leg;
    auto* jar = root->AddComponent<TurretJarRender>();
    jar->_renderer = gauge;
    auto* flasher = root->AddComponent<TurretFlasher>();
    flasher->_turretRenderer = renderer;
    flasher->_baseTransform = base->transform();
    flasher->SetEnabled(false);
    auto* rotator = rotor->AddComponent<TurretRotator>();
    rotator->_upTransform = head->transform();
    rotator->_activateDuration = v.headRiseTime;
    auto* detector = rotor->AddComponent<TurretTargetDetector>();
    detector->_targetDetectRate = v.detectRate;
    auto* clock = clockGo->AddComponent<Common::EventRepeater>();
    clock->_eventFrequency = v.shotPeriod;
    // The clock starts disabled, so a fresh turret does not shoot until the clock is enabled; the
    // shooter holds it as its timer.
    clock->SetEnabled(false);
    auto* shooter = root->AddComponent<TurretShooter>();
    shooter->_projectilePool = bullets;
    shooter->_shootPoint = muzzle->transform();
    shooter->_timer = clock;
    auto* barrel = barrelGo->AddComponent<TurretBarrel>();
    // The rest position is read back from the transform, so moving the barrel above moves its
    // recoil too. As the barrel points along -x, adding 0.25 pulls it back, from x = -0.6 to
    // -0.35.
    barrel->_defaultPos = barrelGo->transform()->localPosition();
    barrel->_shootPos = barrel->_defaultPos + engine::Vector3(0.25f, 0, 0);
    barrel->_moveDuration = v.barrelMoveTime;

    auto* turret = root->AddComponent<Turret>();
    turret->_turretRenderer = renderer;
    turret->_turetTargetDetector = detector;
    turret->_turetRotator = rotator;
    turret->Shooter = shooter;
    turret->_turretFill = fill;
    turret->_turretFlasher = flasher;

    // The tick's lambda holds raw pointers, so it tests this handle before it uses them. One test
    // covers all three: the shooter is on the turret's own object and the barrel is below it, so
    // they go when it goes.
    const engine::Handle<Turret> alive(turret);
    clock->OnEvent.Add([shooter, barrel, turret, alive] {
        if (!alive) return;
        // The shot comes before the recoil because the muzzle hangs from the barrel: fired
        // afterwards, it could start from a muzzle already being pulled back.
        shooter->Shoot();
        barrel->Recoil();
        turret->TurretShooted();
    });
    // These lambdas make no test of their own; each binding passes a handle to the very object its
    // lambda uses. A new binding has to keep the two matched.
    barrel->_onShotted.AddPersistent(alive, [turret] { turret->AfterRecoil(); });
    turret->_onTeamSet.AddPersistent(engine::Handle<TurretRenderer>(renderer),
                                     [renderer](Team team) { renderer->SetColor(team); });
    fill->_onAmountChanged.AddPersistent(engine::Handle<TurretJarRender>(jar),
                                         [jar](float percent) { jar->ResetRender(percent); });
    return root;
}

// The bullet: a small trigger sphere on its own kinematic body (it is moved by code), drawn in
// the stream colours of the team that fired it.
engine::GameObject* BuildBullet(const TurretBulletValues& v, Pool::BaseSplashPool* splashes) {
    auto* go = engine::GameObject::Create("TurretBullet");
    go->SetActive(false);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(v.radius);
    collider->isTrigger(true);
    // Kinematic, so gravity and contacts do not move it and TurretBulletMover alone sets its path.
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* bullet = go->AddComponent<Weapon::TurretBullet>();
    bullet->_splashPool = splashes;
    bullet->_turretBullerRenderer = changer;
    auto* mover = go->AddComponent<TurretBulletMover>();
    mover->_turretBullet = bullet;
    // Speed times duration bounds the path: 18 a second for 1.2 s is 21.6 units by default, so
    // raising either lengthens the reach.
    mover->_flySpeed = v.flySpeed;
    mover->_flyDuration = v.flyDuration;
    mover->_minDropSpeed = v.minDropSpeed;
    mover->_maxDropSpeed = v.maxDropSpeed;
    // Bullet and mover point at each other, so this second link can only be set once both exist.
    bullet->_turretBulletMover = mover;
    // Added last, so Init receives a bullet that already has its pool, renderer and mover.
    go->AddComponent<TurretBulletCollisions>()->Init(bullet);
    return go;
}

// The bullet's burst: a two-frame flip-book in the team's splash colours.
engine::GameObject* BuildBulletSplash(const TurretBulletValues& v) {
    auto* go = engine::GameObject::Create("TurretBulletSplash");
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = go->AddComponent<MeshChanger>();
    changer->_meshRenderer = renderer;
    auto* animator = go->AddComponent<MeshAnimator>();
    animator->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>()};
    // The flip-book's duration and the splash's life below come from the same value, so they
    // change together.
    animator->_duration = v.splashLifeTime;
    animator->_meshChanger = changer;
    auto* splash = go->AddComponent<BulletSplash>();
    splash->_meshChanger = changer;
    splash->_meshAnimator = animator;
    splash->_lifeTime = v.splashLifeTime;
    return go;
}

}  // namespace

// The lambdas copy `values` because they outlive this call, and a defaulted argument is a
// temporary that ends with it. The pool is copied as a pointer only.
void RegisterTurretBulletTemplates(const TurretBulletValues& values, Pool::BaseSplashPool* splashes) {
    engine::Templates::Register(kTurretBulletTemplate, [values, splashes] { return BuildBullet(values, splashes); });
    engine::Templates::Register(kTurretBulletSplashTemplate, [values] { return BuildBulletSplash(values); });
}

// The order matters: the splash pool must exist before the bullet template captures it, and both
// templates are registered before the pools refer to them by name.
TurretBullets::TurretBullets(const TurretBulletValues& values)
    : _splashes(std::make_unique<Pool::BaseSplashPool>("TurretBulletSplashPool")),
      _bullets(std::make_unique<Weapon::ProjectilePool>("TurretBulletPool")) {
    RegisterTurretBulletTemplates(values, _splashes.get());
    // The capacity is held in eight bits, so poolSize has to lie between 0 and 255; 256 would wrap
    // to 0.
    const auto size = static_cast<uint8_t>(values.poolSize);
    _splashes->_prefab = engine::Template(kTurretBulletSplashTemplate);
    _splashes->_initialCapacity = size;
    _bullets->_prefab = engine::Template(kTurretBulletTemplate);
    _bullets->_initialCapacity = size;
    // Enabling comes after the prefab and capacity are set, because an enabled pool builds from
    // them.
    _splashes->OnEnable();
    _bullets->OnEnable();
}

TurretBullets::~TurretBullets() {
    // Bullets are shut down before splashes, the reverse of the constructor, because bullets point
    // to the splash pool. The members are freed in the same order, as _bullets is declared last.
    _bullets->OnDisable();
    _splashes->OnDisable();
}

// Only installs the two hooks; no pool is made until the startup one runs. Before that, and after
// a reset, Current() is null, so callers have to test it.
void TurretBullets::RegisterContent() {
    engine::GameState::AddStartup([] {
        // The game state takes ownership and _current merely observes, so it must never be deleted
        // through this pointer.
        _current = engine::GameState::Own(std::make_unique<TurretBullets>());
        RegisterTurretTemplate({}, &_current->Bullets());
    });
    engine::GameState::AddReset([] {
        _current = nullptr;
        // Registering the same name again replaces the builder for turrets built from then on; a
        // turret already built keeps the pool pointer it was given.
        RegisterTurretTemplate();
    });
}

void RegisterTurretTemplate(const TurretValues& values, Pool::BasePoolSO<Weapon::Projectile>* bullets) {
    // The name as first argument selects the overload below, so this does not call itself.
    RegisterTurretTemplate(kTurretTemplate, values, bullets);
}

void RegisterTurretTemplate(const std::string& name, const TurretValues& values,
                            Pool::BasePoolSO<Weapon::Projectile>* bullets) {
    // Both captures are by value, so the builder can run long after the caller's `values` are
    // gone.
    engine::Templates::Register(name, [values, bullets] { return Build(values, bullets); });
}

}  // namespace Tolvern::Scenes
