#include "scenes/WeaponContent.h"

#include "economy/GunSOAssets.h"
#include "core/Layers.h"
#include "engine/core/GameState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "weapons/GunPoolMono.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/JoystickEvents.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "weapons/Pistol.h"
#include "weapons/PistolHitHandlers.h"
#include "weapons/PistolPlayerLinker.h"
#include "weapons/PistolSound.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponOwner.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Scenes {

namespace {

using GunList = std::vector<std::unique_ptr<GunSO>>;

GunSO* Find(const GunList& guns, WeaponType type) {
    for (const auto& g : guns)
        if (g->WeaponType() == type) return g.get();
    return nullptr;
}

engine::Transform* Child(engine::GameObject* parent, const char* name, engine::Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    return go->transform();
}

// One paint unit of the pistol's stream: an invisible trigger sphere that hits every game layer
// and the default one (walls), with the flight the move system's defaults were tuned for.
engine::GameObject* BuildPaintUnit() {
    engine::GameObject* go = engine::GameObject::Create("PaintUnit");
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->radius(0.3f);
    collider->isTrigger(true);
    auto* mover = go->AddComponent<PaintUnitMover>();
    mover->_scale = 0.6f;
    mover->_scaleRange = 0.1f;
    mover->_lifeTime = 0.7f;
    auto* collisions = go->AddComponent<PaintUnitCollisions>();
    collisions->_hitLayers = Layers::AllLayersMask() | 1;
    collisions->_collider = collider;
    auto* unit = go->AddComponent<PaintUnit>();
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
// stream sound.
engine::GameObject* BuildPistol(const GunList& guns) {
    engine::GameObject* root = engine::GameObject::Create("Pistol");
    // Built inactive: the hit handlers subscribe to the gun when they wake, once it is set.
    root->SetActive(false);
    engine::Transform* body = Child(root, "Body", engine::Vector3(0, 0, 0));
    auto* recharge = root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = 1;
    auto* rotator = root->AddComponent<Weapon::WeaponRotator>();
    rotator->_rotateTransform = body;
    auto* moves = root->AddComponent<PaintMoveSystem>();
    auto* gun = root->AddComponent<Weapon::Pistol>();
    gun->Stats = Find(guns, WeaponType::Pistol);
    gun->_moveSystem = moves;
    gun->_paintPourTemplate = engine::Template(WeaponContent::kPourTubeTemplate);
    gun->_paintUnitTemplate = engine::Template(WeaponContent::kPaintUnitTemplate);
    gun->_paintPool._amount = 20;
    root->AddComponent<Weapon::PistolHitHandlers>()->_gun = gun;
    auto* sound = root->AddComponent<Weapon::PistolSound>();
    gun->_pistolSound = sound;
    gun->_weaponRotator = rotator;
    gun->_weaponRecharge = recharge;
    gun->_barrelTransform = Child(body->gameObject(), "Barrel", engine::Vector3(0.6f, 0.05f, 0));
    gun->_leftHandTransform = Child(body->gameObject(), "LeftHand", engine::Vector3(0.25f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    // The stream leaves along the barrel's up axis and drops along its forward axis: up points
    // where the gun points (the body's right), forward down.
    gun->_barrelTransform->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3::down, engine::Vector3::right));
    auto* player = root->AddComponent<Weapon::PistolPlayerLinker>();
    player->_gun = gun;
    player->_pistolSound = sound;
    player->SetEnabled(false);
    root->AddComponent<Weapon::WeaponBotLinker>()->_gun = gun;
    root->SetActive(true);
    return root;
}

// The shared pool: one child pool per weapon type that has a gun template.
engine::GameObject* BuildGunsPool() {
    engine::GameObject* root = engine::GameObject::Create("GunsPool");
    auto* pools = root->AddComponent<Weapon::GunsPoolMono>();
    struct Entry {
        WeaponType type;
        const char* gunTemplate;
    };
    for (const Entry& e : {Entry{WeaponType::Pistol, WeaponContent::kPistolTemplate}}) {
        engine::GameObject* child = engine::GameObject::Create(std::string("Pool.") + e.gunTemplate);
        child->transform()->SetParent(root->transform(), false);
        auto* pool = child->AddComponent<Weapon::GunPoolMono>();
        pool->_gunTemplate = engine::Template(e.gunTemplate);
        pools->_pools[static_cast<std::size_t>(e.type)] = pool;
    }
    return root;
}

}  // namespace

WeaponContent::WeaponContent(const std::string& gunAssetsPath)
    : _guns(std::make_shared<GunList>(GunSOAssets::Load(gunAssetsPath))),
      _holster(std::make_unique<Weapon::PoolGunsHolsterSO>("PoolGunsHolsterSO")) {
    std::shared_ptr<const GunList> guns = _guns;
    engine::Templates::Register(kPaintUnitTemplate, [] { return BuildPaintUnit(); });
    engine::Templates::Register(kPourTubeTemplate, [] { return BuildPourTube(); });
    engine::Templates::Register(kPistolTemplate, [guns] { return BuildPistol(*guns); });
    engine::Templates::Register(kGunsPoolTemplate, [] { return BuildGunsPool(); });
    _holster->_gunsPoolTemplate = engine::Template(kGunsPoolTemplate);
    _holster->OnEnable();
}

void WeaponContent::RegisterContent() {
    engine::GameState::AddStartup([] { MakeForThisStart(); });
}

WeaponContent* WeaponContent::MakeForThisStart() {
    _current = engine::GameState::Own(std::make_unique<WeaponContent>(GunSOAssets::DefaultPath()));
    return _current;
}

void WeaponContent::RegisterStatics() {
    engine::GameState::AddReset([] { _current = nullptr; });
    engine::GameState::AddReset(&Weapon::WeaponInputSystem::ResetStatics);
    engine::GameState::AddReset(&Weapon::WeaponAIFactory::ResetList);
    engine::GameState::AddReset(&Weapon::JoystickEvents::ResetStatics);
    engine::GameState::AddReset(&WeaponManager::ResetStatics);
}

GunSO* WeaponContent::Gun(WeaponType type) const {
    return Find(*_guns, type);
}

std::vector<GunSO*> WeaponContent::Guns() const {
    std::vector<GunSO*> out;
    for (const auto& g : *_guns) out.push_back(g.get());
    return out;
}

}  // namespace Tolvern::Scenes
