#include "weapons/Pistol.h"

#include <gtest/gtest.h>

#include "characters/ITargetable.h"
#include "characters/TargetType.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Tolvern::Team;
using Tolvern::Weapon::Pistol;

struct StubTarget : Tolvern::ITargetable {
    engine::Vector3 GetTargetPosition() override { return {}; }
    Tolvern::Team Team() override { return Tolvern::Team::Team2; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return true; }
    Tolvern::TargetType GetTargetType() override { return Tolvern::TargetType::Tower; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
};

class PistolTest : public engine::testing::EngineTest {
protected:
    Pistol* MakePistol() { return engine::GameObject::Create("Pistol")->AddComponent<Pistol>(); }
};

// Firing needs an activated gun; drags start and stop it; deactivation ends it; each start of
// firing raises the start event and re-arms the first-hit flag, which reads true once.
TEST_F(PistolTest, FiringFollowsActivationAndDrags) {
    Pistol* pistol = MakePistol();
    int starts = 0, stops = 0;
    pistol->OnStartShoot.Add([&] { ++starts; });
    pistol->OnStopShoot.Add([&] { ++stops; });

    pistol->OnStartDrag();
    EXPECT_FALSE(pistol->IsShooting());

    pistol->TryActivateWeapon();
    pistol->OnStartDrag();
    pistol->OnDrag({1, 0});
    EXPECT_TRUE(pistol->IsShooting());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(pistol->IsFirstShoot());
    EXPECT_FALSE(pistol->IsFirstShoot());

    pistol->OnStopDrag();
    EXPECT_FALSE(pistol->IsShooting());
    EXPECT_EQ(stops, 1);

    pistol->StartAim();
    pistol->TryDeactivateWeapon();
    EXPECT_FALSE(pistol->IsShooting());
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(pistol->IsFirstShoot());
}

// Every contact is announced, whether or not the stream fires.
TEST_F(PistolTest, ContactsAreAnnouncedWhetherFiringOrNot) {
    Pistol* pistol = MakePistol();
    int hits = 0;
    pistol->OnHitSomething.Add([&] { ++hits; });
    StubTarget stub;
    Tolvern::ITargetable* target = &stub;

    pistol->PaintUnitCollided(nullptr, {}, target, true);
    EXPECT_EQ(hits, 1);

    pistol->TryActivateWeapon();
    pistol->StartAim();
    pistol->PaintUnitCollided(nullptr, {}, target, false);
    EXPECT_EQ(hits, 2);
}

// The owner's team answers the units and reaches the scene-bound colouring; the shot interval
// starts over in full.
TEST_F(PistolTest, SetOwnerAnnouncesTheTeamAndRestartsTheInterval) {
    Pistol* pistol = MakePistol();
    Team seen = Team::Neutral;
    pistol->_onTeamSet.AddListener([&](Team t) { seen = t; });
    pistol->SetOwner(Team::Team3);
    EXPECT_EQ(pistol->GetTeam(), Team::Team3);
    EXPECT_EQ(seen, Team::Team3);
    EXPECT_FLOAT_EQ(pistol->ShootDelayLeft(), Pistol::ShootFrequency);

    pistol->SetPreviousShootPosition({1, 2, 3});
    EXPECT_EQ(pistol->GetPreviousShootPosition(), engine::Vector3(1, 2, 3));
}

}  // namespace
