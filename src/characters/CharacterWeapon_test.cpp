/*
 * Checks that choosing a weapon changes three things together: the visible preview, the hand
 * targets and the recorded type. The first test builds a container with two guns and an IK
 * component on one object, then switches to a gun that has a preview and to one that has not. The
 * second leaves the container out and expects the choice to survive.
 */
#include "characters/CharacterWeapon.h"

#include <gtest/gtest.h>

#include "characters/CharacterIK.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"

namespace {

using namespace Tolvern;
using Tolvern::Weapon::PreviewWeapon;
using Tolvern::Weapon::PreviewWeaponContainer;

class CharacterWeaponTest : public engine::testing::EngineTest {
protected:
    // Builds a hidden gun with two separate grip objects, so the assertions can tell left from
    // right and one gun from another.
    PreviewWeapon* MakePreview(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* p = go->AddComponent<PreviewWeapon>();
        p->_left = engine::GameObject::Create(std::string(name) + "L")->transform();
        p->_right = engine::GameObject::Create(std::string(name) + "R")->transform();
        return p;
    }
};

TEST_F(CharacterWeaponTest, ShowsTheChosenPreviewAndPutsTheHandsOnItsGrips) {
    auto* menu = engine::GameObject::Create("MenuCharacter");
    auto* container = menu->AddComponent<PreviewWeaponContainer>();
    container->_pistol = MakePreview("Pistol");
    container->_machineGun = MakePreview("MachineGun");
    // The pistol starts as the current, visible gun, so the switch must hide it as well as show
    // the machine gun.
    container->_currentWeapon = container->_pistol;
    container->_pistol->gameObject()->SetActive(true);
    auto* ik = menu->AddComponent<CharacterIK>();
    auto* weapon = menu->AddComponent<CharacterWeapon>();
    weapon->_mainMenuWeaponContainer = container;
    weapon->_mainMenuCharacterIK = ik;

    weapon->SetPlayerWeapon(WeaponType::MachineGun);
    EXPECT_EQ(weapon->PlayerWeapon(), WeaponType::MachineGun);
    EXPECT_TRUE(container->_machineGun->gameObject()->activeSelf());
    EXPECT_FALSE(container->_pistol->gameObject()->activeSelf());
    // Comparing transform pointers proves the hands follow this gun's own grips.
    EXPECT_EQ(ik->_leftHandIK, container->_machineGun->Left());
    EXPECT_EQ(ik->_rightHandIK, container->_machineGun->Right());

    // The roller has no preview of its own: the pistol's grips, the roller recorded.
    weapon->SetPlayerWeapon(WeaponType::Roller);
    EXPECT_EQ(weapon->PlayerWeapon(), WeaponType::Roller);
    EXPECT_EQ(ik->_leftHandIK, container->_pistol->Left());
}

TEST_F(CharacterWeaponTest, WithoutPreviewGunsTheChoiceIsKeptAndOneErrorLogged) {
    auto* weapon = engine::GameObject::Create("MenuCharacter")->AddComponent<CharacterWeapon>();
    // Bazooka differs from the default Pistol, so the next check fails if the early return skips
    // the recording.
    weapon->SetPlayerWeapon(WeaponType::Bazooka);
    EXPECT_EQ(weapon->PlayerWeapon(), WeaponType::Bazooka);
    EXPECT_EQ(logs().Count("no preview weapon container"), 1);
}

}  // namespace
