// Turret bullets from the turret template: a captured turret's shots fly, hit and paint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "characters/ITargetProvider.h"
#include "characters/TargetProvider.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "match/HealthV0.h"
#include "match/Turret.h"
#include "match/TurretBulletMover.h"
#include "match/TurretPoint.h"
#include "match/TurretSpawner.h"
#include "paint/Splash/BaseSplashPool.h"
#include "scenes/TurretTemplate.h"
#include "support/MatchCharacterDouble.h"
#include "support/PaintLevel.h"
#include "weapons/ProjectilePool.h"
#include "weapons/TurretBullet.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

class OneTarget : public ITargetProvider {
public:
    void SetPlayerTeam(Team) override {}
    void SetPlayerPushTeam(Team) override {}
    TargetRef GetRandomTarget(Team, Vector3) override { return nullptr; }
    void EnableWinHack(bool) override {}
    ITargetable* TryGetCharacterTargetForTurret(Vector3, float, Team, Vector3, float) override { return answer; }
    ITargetable* TryGetTarget(Vector3, float, float, float, Team, Vector3) override { return nullptr; }
    ITargetable* TryGetCharacterTargetToken(Vector3, float) override { return nullptr; }
    ITargetable* answer = nullptr;
};

// A character with a health of 300 and a hit collider on the character layer.
class HealthyCharacter : public engine::testing::MatchCharacterDouble {
public:
    ~HealthyCharacter() override {
        if (hitsWhenFreed) *hitsWhenFreed = hits.size();
    }
    HealthV1 health{300, 300};
    IHealth* Health() override { return &health; }
    // Where a test that destroys the character reads its hits: the object is freed at the end
    // of the frame that destroys it, so the test cannot ask it afterwards.
    std::size_t* hitsWhenFreed = nullptr;
};

class TurretBulletsTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        Enable();
        // A steady drop of 4 a second: a shot from the muzzle (1.5 up) lands about 5 units out.
        Scenes::TurretBulletValues values;
        values.minDropSpeed = 4;
        values.maxDropSpeed = 4;
        content = std::make_unique<Scenes::TurretBullets>(values);
        engine::SceneManager::RegisterScene("TurretBulletsPools", [](engine::Scene) {});
        engine::SceneManager::LoadScene("TurretBulletsPools", engine::LoadSceneMode::Additive);
        ASSERT_TRUE(content->Bullets().IsBuilt());
        Scenes::RegisterTurretTemplate({}, &content->Bullets());
        auto provider = std::make_unique<OneTarget>();
        targets = provider.get();
        TargetProvider::SetCurrent(std::move(provider));
    }
    void TearDown() override {
        TargetProvider::ResetStatics();
        content.reset();
        PaintLevelTest::TearDown();
    }

    // A neutral turret at `at` aiming along +x, captured by a team-2 hit.
    Turret* CapturedTurret(Vector3 at) {
        auto* points = GameObject::Create("Points");
        auto* pointGo = GameObject::Create("TurretPoint");
        pointGo->transform()->SetParent(points->transform(), false);
        pointGo->transform()->SetPosition(at);
        pointGo->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // aims along +x
        pointGo->AddComponent<TurretPoint>()->SetTeam(Team::Neutral);
        auto* go = GameObject::Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<TurretSpawner>();
        spawner->_pool._prefab = engine::Template(Scenes::kTurretTemplate);
        spawner->_spawnPointsParent = points->transform();
        go->SetActive(true);
        Turret* turret = spawner->Items()[0];
        painter = GameObject::Create("Painter")->AddComponent<engine::testing::MatchCharacterDouble>();
        painter->team = Team::Team2;
        turret->DoDamage(painter, 80);
        EXPECT_TRUE(turret->IsActive());
        EXPECT_EQ(turret->Team(), Team::Team2);
        return turret;
    }
    HealthyCharacter* Character(Team team, Vector3 at) {
        auto* go = GameObject::Create("Character");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<HealthyCharacter>();
        c->team = team;
        auto* hit = GameObject::Create("Hit");
        hit->transform()->SetParent(go->transform(), false);
        hit->SetLayer(Layers::CharacterLayer());
        hit->AddComponent<engine::BoxCollider>()->size({1, 2, 1});
        Game::Cache().Characters().Add(hit, c);
        return c;
    }
    int BulletsOut() const { return ActiveChildren(content->Bullets().container()); }
    int SplashesPlaying() const { return ActiveChildren(content->Splashes().container()); }
    static int ActiveChildren(engine::Transform* t) {
        int n = 0;
        for (int i = 0; t && i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<Scenes::TurretBullets> content;
    OneTarget* targets = nullptr;
    engine::testing::MatchCharacterDouble* painter = nullptr;
};

// Bullets hit a character of any team, the owner's included, for a tenth of its maximum
// health and with no attacker; each splashes in the owner's colours and goes back to its pool.
TEST_F(TurretBulletsTest, CapturedTurretsShotsHitCharactersOfAnyTeam) {
    for (Team victimTeam : {Team::Team1, Team::Team2}) {
        Turret* turret = CapturedTurret({8, 0, 8 + 4.0f * static_cast<int>(victimTeam)});
        HealthyCharacter* victim = Character(victimTeam, turret->transform()->position() + Vector3(3, 1, 0));
        targets->answer = victim;
        int frames = 0;
        while (victim->hits.empty() && frames++ < 150) StepFrame();  // the first shot comes after 1 s
        ASSERT_EQ(victim->hits.size(), 1u) << static_cast<int>(victimTeam);
        EXPECT_EQ(BulletsOut(), 0);  // the bullet that hit is back at once
        EXPECT_EQ(SplashesPlaying(), 1);
        StepFrames(72);  // a shot every 0.6 s
        ASSERT_GE(victim->hits.size(), 2u);
        for (const auto& h : victim->hits) {
            EXPECT_EQ(h.attacker, nullptr);
            EXPECT_FLOAT_EQ(h.damage, 30);
        }
        GameObject::Destroy(turret->gameObject());
        GameObject::Destroy(victim->gameObject());
        targets->answer = nullptr;
        StepFrame();
    }
}

// A bullet that reaches a character whose object is being destroyed in that very step splashes
// and goes back to its pool, and the character takes nothing.
TEST_F(TurretBulletsTest, BulletReachingACharacterDestroyedThisFrameOnlySplashes) {
    Turret* turret = CapturedTurret({8, 0, 8});
    HealthyCharacter* victim = Character(Team::Team1, {11, 1, 8});
    targets->answer = victim;
    std::size_t victimHits = 99;
    victim->hitsWhenFreed = &victimHits;
    bool destroyed = false;
    AddPhaseCallback(engine::FramePhase::FixedDynamics, [&] {
        if (destroyed || BulletsOut() == 0) return;
        for (int i = 0; i < content->Bullets().container()->childCount(); ++i) {
            auto* b = content->Bullets().container()->GetChild(i);
            const Vector3 d = b->position() - Vector3(11, 1, 8);
            // Touching the hit box (half 0.5 x 1 x 0.5) with the bullet's radius of 0.4 now.
            if (b->gameObject()->activeSelf() && std::fabs(d.x) < 0.85f && std::fabs(d.y) < 1.35f) {
                GameObject::Destroy(victim->gameObject());
                destroyed = true;
            }
        }
    });
    for (int i = 0; i < 150 && !destroyed; ++i) StepFrame();
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(victimHits, 0u);
    EXPECT_EQ(BulletsOut(), 0);
    EXPECT_EQ(SplashesPlaying(), 1);
    (void)turret;
}

// A bullet that touches two characters in one step hits the first only: back in its pool, it
// ignores the rest of that step's contacts.
TEST_F(TurretBulletsTest, ABulletTouchingTwoCharactersInOneStepHitsOne) {
    CapturedTurret({8, 0, 8});
    HealthyCharacter* front = Character(Team::Team1, {11, 1, 8.2f});
    HealthyCharacter* beside = Character(Team::Team3, {11, 1, 7.8f});
    targets->answer = front;
    int frames = 0;
    while (front->hits.empty() && beside->hits.empty() && frames++ < 150) StepFrame();
    EXPECT_EQ(front->hits.size() + beside->hits.size(), 1u);
    EXPECT_EQ(BulletsOut(), 0);
    EXPECT_EQ(SplashesPlaying(), 1);
}

// A miss lands on the platform about five units out and splashes paint onto the scenery within
// five units of it.
TEST_F(TurretBulletsTest, AMissLandsAndPaintsTheNeighbouringScenery) {
    Turret* turret = CapturedTurret({8, 0, 8});
    auto* ghost = GameObject::Create("Ghost")->AddComponent<engine::testing::MatchCharacterDouble>();
    ghost->transform()->SetPosition({12, 1, 8});  // answered, but with nothing to hit
    targets->answer = ghost;
    EXPECT_EQ(PaintedTexels(*side), 0);
    int frames = 0;
    while (BulletsOut() == 0 && frames++ < 150) StepFrame();  // the first shot comes after 1 s
    ASSERT_EQ(BulletsOut(), 1);
    while (BulletsOut() == 1 && frames++ < 150) StepFrame();  // lands within 0.25 s
    EXPECT_LT(frames, 150);
    EXPECT_GE(SplashesPlaying(), 1);
    EXPECT_GT(PaintedTexels(*side), 0);
    (void)turret;
}

// The flight: the direction's height drops at a rate between the near and the far drop speed,
// the bullet moves at its speed, and it ends in its pool after its flight time.
TEST_F(TurretBulletsTest, FlightDropsByNearnessAndEndsAtItsFlightTime) {
    struct Case {
        float near;
        float dropPerSecond;  // with max 0.8, min 0.2
    } cases[] = {{0, 0.8f}, {0.5f, 0.5f}, {1, 0.2f}, {3, 0.2f}, {-1, 0.8f}};
    for (const auto& c : cases) {
        auto* bullet = static_cast<Weapon::TurretBullet*>(content->Bullets().Get());
        TurretBulletMover* mover = bullet->_turretBulletMover;
        mover->_maxDropSpeed = 0.8f;
        mover->_minDropSpeed = 0.2f;
        bullet->SetPosition({0, 100, 0});  // in the open air
        bullet->SetDirection({1, 0, 0});
        mover->StartFly(c.near);
        StepFrames(29);
        const Vector3 before = bullet->Position();
        StepFrame();
        EXPECT_NEAR(mover->FlyDirection().y, -c.dropPerSecond * 0.5f, 1e-4f) << c.near;
        EXPECT_NEAR((bullet->Position() - before).magnitude(), 18.0f / 60, 1e-4f) << c.near;
        EXPECT_TRUE(bullet->gameObject()->activeSelf());
        StepFrames(45);  // past 1.2 s in all
        EXPECT_FALSE(bullet->gameObject()->activeSelf()) << c.near;
        EXPECT_FALSE(mover->IsFlying());
    }
}

}  // namespace
