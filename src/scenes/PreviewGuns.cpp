/*
 * Makes twelve gun models under the container's figure and records each one twice, in its own
 * member of the container and in the common weapon list. One table drives this: a row pairs a
 * pointer to the member with an object name and the left hand's reach. Every model is created
 * inactive, and the pistol alone is activated at the end.
 */
#include "scenes/PreviewGuns.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"

namespace Tolvern::Scenes {

namespace {

// The grip is an empty child of the gun placed in the gun's own space, so it follows when the gun
// or figure moves.
engine::Transform* Grip(engine::GameObject* gun, const char* name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(gun->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

// A gun model held in front of the figure: its mesh and its grips, the left hand ahead on the
// barrel by `reach`.
Weapon::PreviewWeapon* Preview(engine::GameObject* figure, const char* name, float reach) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(figure->transform(), false);
    go->transform()->SetLocalPosition({0.25f, 1.0f, 0.35f});
    go->AddComponent<engine::MeshFilter>();
    // Each gun gets a material object of its own, so a change to one gun's material does not show
    // on the others.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* preview = go->AddComponent<Weapon::PreviewWeapon>();
    preview->_right = Grip(go, "RightHand", {0, -0.08f, 0});
    preview->_left = Grip(go, "LeftHand", {0, -0.05f, reach});
    go->SetActive(false);
    return preview;
}

}  // namespace

void BuildPreviewGuns(Weapon::PreviewWeaponContainer* container) {
    if (!container) return;
    engine::GameObject* figure = container->gameObject();
    struct Kind {
        // A pointer to member: the loop assigns through it, so a new gun kind needs only a new row
        // here.
        Weapon::PreviewWeapon* Weapon::PreviewWeaponContainer::*slot;
        const char* name;
        float reach;
    };
    using C = Weapon::PreviewWeaponContainer;
    const Kind kKinds[] = {
        {&C::_pistol, "Pistol", 0.12f},
        {&C::_machineGun, "MachineGun", 0.3f},
        {&C::_sniperRifle, "SniperRifle", 0.35f},
        {&C::_bazooka, "Bazooka", 0.3f},
        {&C::_ShotGun, "ShotGun", 0.3f},
        {&C::_Bloblobber, "Bloblobber", 0.3f},
        {&C::_automaticRifle, "AutomaticRifle", 0.3f},
        {&C::_grenadeGun, "GrenadeGun", 0.3f},
        {&C::_tommyGun, "TommyGun", 0.3f},
        {&C::_automaticSniperRifle, "AutomaticSniperRifle", 0.35f},
        {&C::_automaticGrenadeGun, "AutomaticGrenadeGun", 0.3f},
        {&C::_bigBlobber, "BigBlobber", 0.3f},
    };
    // Emptied first, so the list ends up with exactly the guns made below, in table order with the
    // pistol at index 0.
    container->_weapons.clear();
    for (const Kind& kind : kKinds) {
        Weapon::PreviewWeapon* preview = Preview(figure, kind.name, kind.reach);
        container->*kind.slot = preview;
        container->_weapons.push_back(preview);
    }
    // Must follow the loop, which is what fills the pistol's member.
    container->_pistol->gameObject()->SetActive(true);
    container->_currentWeapon = container->_pistol;
}

}  // namespace Tolvern::Scenes
