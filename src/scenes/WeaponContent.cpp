#include "scenes/WeaponContent.h"

#include "economy/GunSOAssets.h"
#include "engine/core/GameState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "weapons/GunPoolMono.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/JoystickEvents.h"
#include "weapons/Pistol.h"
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

// The pistol: a body that pitches, the barrel along the local right axis, two grips, and the
// owner components of both holder sides (the player's starts switched off; the player switches
// it on when it takes the gun).
engine::GameObject* BuildPistol(const GunList& guns) {
    engine::GameObject* root = engine::GameObject::Create("Pistol");
    engine::Transform* body = Child(root, "Body", engine::Vector3(0, 0, 0));
    auto* recharge = root->AddComponent<Weapon::WeaponRecharge>();
    recharge->_rechargeDuration = 1;
    auto* rotator = root->AddComponent<Weapon::WeaponRotator>();
    rotator->_rotateTransform = body;
    auto* gun = root->AddComponent<Weapon::Pistol>();
    gun->Stats = Find(guns, WeaponType::Pistol);
    gun->_weaponRotator = rotator;
    gun->_weaponRecharge = recharge;
    gun->_barrelTransform = Child(body->gameObject(), "Barrel", engine::Vector3(0.6f, 0.05f, 0));
    gun->_leftHandTransform = Child(body->gameObject(), "LeftHand", engine::Vector3(0.25f, -0.05f, 0.05f));
    gun->_rightHandTransform = Child(body->gameObject(), "RightHand", engine::Vector3(0, -0.08f, 0));
    auto* player = root->AddComponent<Weapon::WeaponPlayerLinker>();
    player->_gun = gun;
    player->SetEnabled(false);
    root->AddComponent<Weapon::WeaponBotLinker>()->_gun = gun;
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
