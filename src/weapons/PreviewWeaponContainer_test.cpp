/*
 * Runs EnableWeapon through a table of weapon kinds on a container whose slots each hold their own
 * preview object. After each switch it checks the returned preview, the remembered one and the
 * active flag of every preview. The cases share one container, so each starts from the state the
 * previous one left and their order matters.
 */
#include "weapons/PreviewWeaponContainer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "weapons/PreviewWeapon.h"

namespace {

using Tolvern::WeaponType;
using Tolvern::Weapon::PreviewWeapon;
using Tolvern::Weapon::PreviewWeaponContainer;

class PreviewWeaponContainerTest : public engine::testing::EngineTest {
protected:
    // Previews start inactive because EnableWeapon hides only the current one; one left active
    // here would stay visible and fail the visibility check.
    PreviewWeapon* MakePreview(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<PreviewWeapon>();
    }
};

// Each kind shows its own preview; the roller and unknown values fall back to the pistol.
// Exactly one preview is visible after every switch.
TEST_F(PreviewWeaponContainerTest, ShowsThePreviewOfEachKindAndOnlyThatOne) {
    auto* container = engine::GameObject::Create("Container")->AddComponent<PreviewWeaponContainer>();
    // Pointers to members let the same slot names fill the container here and state the expected
    // result in the table below.
    PreviewWeapon* PreviewWeaponContainer::*slots[] = {&PreviewWeaponContainer::_pistol,
                                                       &PreviewWeaponContainer::_machineGun,
                                                       &PreviewWeaponContainer::_sniperRifle,
                                                       &PreviewWeaponContainer::_bazooka,
                                                       &PreviewWeaponContainer::_ShotGun,
                                                       &PreviewWeaponContainer::_Bloblobber,
                                                       &PreviewWeaponContainer::_automaticRifle,
                                                       &PreviewWeaponContainer::_grenadeGun,
                                                       &PreviewWeaponContainer::_tommyGun,
                                                       &PreviewWeaponContainer::_automaticSniperRifle,
                                                       &PreviewWeaponContainer::_automaticGrenadeGun,
                                                       &PreviewWeaponContainer::_bigBlobber};
    std::vector<PreviewWeapon*> all;
    // The assignment yields the slot it has just filled, so the container and the list hold the
    // same pointer. The objects share a name, and the checks tell them apart by address.
    for (auto slot : slots) all.push_back(container->*slot = MakePreview("Preview"));
    // The container starts with the pistol both remembered and active. The first case then has
    // something to hide: if the pistol were active but not remembered, it would stay visible
    // beside the machine gun.
    container->_currentWeapon = container->_pistol;
    container->_pistol->gameObject()->SetActive(true);

    const struct {
        WeaponType type;
        PreviewWeapon* PreviewWeaponContainer::*expected;
    } cases[] = {
        {WeaponType::MachineGun, &PreviewWeaponContainer::_machineGun},
        {WeaponType::SniperRifle, &PreviewWeaponContainer::_sniperRifle},
        {WeaponType::Bazooka, &PreviewWeaponContainer::_bazooka},
        {WeaponType::Roller, &PreviewWeaponContainer::_pistol},
        {WeaponType::Bloblobber, &PreviewWeaponContainer::_Bloblobber},
        {WeaponType::GrenadeGun, &PreviewWeaponContainer::_grenadeGun},
        {WeaponType::AutomaticRifle, &PreviewWeaponContainer::_automaticRifle},
        {WeaponType::ShotGun, &PreviewWeaponContainer::_ShotGun},
        {WeaponType::TommyGun, &PreviewWeaponContainer::_tommyGun},
        {WeaponType::AutomaticGrenadeGun, &PreviewWeaponContainer::_automaticGrenadeGun},
        {WeaponType::BigBlobber, &PreviewWeaponContainer::_bigBlobber},
        {WeaponType::AutomaticSniperRifle, &PreviewWeaponContainer::_automaticSniperRifle},
        {static_cast<WeaponType>(42), &PreviewWeaponContainer::_pistol},
        {WeaponType::Pistol, &PreviewWeaponContainer::_pistol},
    };
    // The last two cases both expect the pistol, so the final switch goes from the pistol to
    // itself and proves that selecting the shown preview again leaves it active.
    for (const auto& c : cases) {
        PreviewWeapon* shown = container->EnableWeapon(c.type);
        EXPECT_EQ(shown, container->*c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(container->_currentWeapon, shown);
        // Compares each flag with whether that preview is the returned one, which catches a
        // preview left visible as well as one not shown. After the first case only the machine
        // gun's flag may be true.
        for (PreviewWeapon* p : all)
            EXPECT_EQ(p->gameObject()->activeSelf(), p == shown) << static_cast<int>(c.type);
    }
}

}  // namespace
