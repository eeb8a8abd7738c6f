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
#include "weapons/Pistol.h"
#include "weapons/PistolHitHandlers.h"
#include "weapons/PistolPlayerLinker.h"
#include "weapons/PistolSound.h"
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

// One paint unit: an invisible trigger sphere that hits every paint, damage and box layer.
engine::GameObject* BuildPistolUnit() {
    engine::GameObject* go = engine::GameObject::Create("PaintUnit");
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->radius(WeaponContent::kPistolUnitRadius);
    col->isTrigger(true);
    auto* mover = go->AddComponent<PaintUnitMover>();
    mover->_lifeTime = WeaponContent::kPistolUnitLifeTime;
    auto* hits = go->AddComponent<PaintUnitCollisions>();
    hits->_hitLayers = Layers::AllLayersMask();
    hits->_collider = col;
    auto* unit = go->AddComponent<PaintUnit>();
    hits->_collisionReceiver.SetSerialized(unit);
    unit->_mover = mover;
    unit->_collisions = hits;
    return go;
}

// The stream tube; its units are its children, so its kinematic body makes their contacts.
engine::GameObject* BuildPistolTube() {
    engine::GameObject* go = engine::GameObject::Create("PistolTube");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* pour = go->AddComponent<MeshPourPaint>();
    pour->_sides = 8;
    pour->_heightSegmentsPerPoint = 4;
    pour->_cupSegments = 3;
    return go;
}

// The pistol: a body that pitches, the barrel along the local right axis, two grips, the stream
// (unit pool, tube, move system, hit handlers, sound) and the owner components of both holder
// sides (the player's starts switched off; the player switches it on when it takes the gun).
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
    gun->_paintPourTemplate = engine::Template(WeaponContent::kPistolTubeTemplate);
    gun->_paintUnitTemplate = engine::Template(WeaponContent::kPistolUnitTemplate);
    gun->_paintPool._amount = WeaponContent::kPistolUnitPool;
    root->AddComponent<Weapon::PistolHitHandlers>()->_gun = gun;
    auto* sound = root->AddComponent<Weapon::PistolSound>();
    gun->_pistolSound = sound;
    gun->_weaponRotator = rotator;
    gun->_weaponRecharge = recharge;
    gun->_barrelTransform = Child(body->gameObject(), "Barrel", engine::Vector3(0.6f, 0.05f, 0));
    gun->_leftHandTransform = Child(body->gameObject(), "LeftHand", engine::Vector3(0.25f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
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
    engine::Templates::Register(kPistolUnitTemplate, [] { return BuildPistolUnit(); });
    engine::Templates::Register(kPistolTubeTemplate, [] { return BuildPistolTube(); });
    engine::Templates::Register(kPistolTemplate, [guns] { return BuildPistol(*guns); });
    engine::Templates::Register(kGunsPoolTemplate, [] { return BuildGunsPool(); });
    _holster->_gunsPoolTemplate = engine::Template(kGunsPoolTemplate);
    _holster->OnEnable();
}

void WeaponContent::RegisterContent() {
    engine::GameState::AddStartup([] {
        _current = engine::GameState::Own(std::make_unique<WeaponContent>(GunSOAssets::DefaultPath()));
    });
    engine::GameState::AddReset([] { _current = nullptr; });
}

void WeaponContent::RegisterStatics() {
    engine::GameState::AddReset(&Weapon::WeaponInputSystem::ResetStatics);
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
