/*
 * Exercises a turret as a whole: paint hits, ownership, the server's word, the head, target
 * detection, shooting and the spawner that places turrets. MakeTurretObject wires the parts once
 * for both fixtures. TurretTest works on a single neutral turret and feeds it hits, server values
 * or a fixed target, while TurretSpawnerTest registers the same object as a template and lets the
 * spawner build from it. A full tank is 800 damage units, so 8 units are one percent. Anything
 * that takes time, such as a head rise or the detector's schedule, is moved on by StepFrames.
 */
#include "match/Turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "characters/TargetProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/TurretFill.h"
#include "match/TurretFlasher.h"
#include "match/TurretPoint.h"
#include "match/TurretRenderer.h"
#include "match/TurretRotator.h"
#include "match/TurretShooter.h"
#include "match/TurretSpawner.h"
#include "match/TurretTargetDetector.h"
#include "online/RemoteTurretTargetDetector.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"

namespace {

using namespace Tolvern;
using engine::testing::MatchCharacterDouble;

// The turret as the level template builds it: tank, head, detector, shooter, flasher.
engine::GameObject* MakeTurretObject() {
    auto* go = engine::GameObject::Create("Turret");
    // Returned inactive, so that all the links below are in place before a caller or the pool
    // activates it.
    go->SetActive(false);
    auto* head = engine::GameObject::Create("Head");
    // The head is a child of the turret: it turns with the body and adds only its own tilt.
    head->transform()->SetParent(go->transform(), false);
    auto* fill = go->AddComponent<TurretFill>();
    auto* rotator = go->AddComponent<TurretRotator>();
    rotator->_upTransform = head->transform();
    auto* detector = go->AddComponent<TurretTargetDetector>();
    auto* shooter = go->AddComponent<TurretShooter>();
    auto* flasher = go->AddComponent<TurretFlasher>();
    flasher->SetEnabled(false);
    auto* turret = go->AddComponent<Turret>();
    turret->_turretFill = fill;
    turret->_turetRotator = rotator;
    turret->_turetTargetDetector = detector;
    turret->Shooter = shooter;
    turret->_turretFlasher = flasher;
    return go;
}

// Every test starts with an empty, neutral turret whose head is down. The ownerEvents list records
// each team the turret announces from then on.
class TurretTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = MakeTurretObject();
        go->SetActive(true);
        turret = go->GetComponent<Turret>();
        turret->Init();
        // Called before the listener is added, so ownerEvents holds nothing from the setup.
        turret->ForceDeactivate();
        turret->_onTeamSet.AddListener([this](Team t) { ownerEvents.push_back(t); });
    }
    void TearDown() override {
        // The provider is static. Without this reset, one installed by a test would still answer
        // in the next.
        TargetProvider::ResetStatics();
        EngineTest::TearDown();
    }
    // Makes a new character on each call, so two hits by one team come from two different
    // attackers; the team is what counts.
    MatchCharacterDouble* Attacker(Team team) {
        auto* c = engine::GameObject::Create("Attacker")->AddComponent<MatchCharacterDouble>();
        c->team = team;
        return c;
    }
    float Percent() { return turret->Fill()->FillAmountPercent(); }

    Turret* turret = nullptr;
    std::vector<Team> ownerEvents;
};

// An empty turret takes every team's paint; the hit that lifts it to a tenth makes the
// hitter's team its owner and raises the head.
TEST_F(TurretTest, TheHitThatReachesATenthCapturesTheTurret) {
    // 48 of 800 units is 6 %, short of the tenth, so the paint stays in the tank but nobody owns
    // it.
    turret->DoDamage(Attacker(Team::Team1), 48);  // 6 %
    EXPECT_FALSE(turret->IsActive());
    EXPECT_EQ(turret->Team(), Team::Neutral);
    // The 5 % of this hit is added to the 6 % left by the other team. The whole 11 % then belongs
    // to the team whose hit crossed the line.
    turret->DoDamage(Attacker(Team::Team2), 40);  // 11 %
    EXPECT_TRUE(turret->IsActive());
    EXPECT_EQ(turret->Team(), Team::Team2);
    EXPECT_FLOAT_EQ(Percent(), 11.0f);
    // One event only: the first hit, below a tenth, announced no owner.
    EXPECT_EQ(ownerEvents, std::vector<Team>{Team::Team2});
    // The capture raises the head over time, so the angle is checked after the rise has had its
    // frames.
    StepFrames(40);
    EXPECT_TRUE(turret->Rotator()->IsRotatorActive());
    EXPECT_NEAR(turret->Rotator()->HeadAngle(), 0.0f, 1e-3f);
}

// Owned, the owner refills and anyone else drains; empty, it is neutral at once. A hit
// without an attacker changes nothing.
TEST_F(TurretTest, AnActiveTurretIsRefilledByItsOwnerAndDrainedToNeutralByOthers) {
    turret->ForceActivate(Team::Team1);
    // 400 of 800 units from another team takes half of the full tank.
    turret->DoDamage(Attacker(Team::Team2), 400);
    EXPECT_FLOAT_EQ(Percent(), 50.0f);
    // Would bring the tank to 150 %; it stops at 100.
    turret->DoDamage(Attacker(Team::Team1), 800);
    EXPECT_FLOAT_EQ(Percent(), 100.0f);
    turret->DoDamage(nullptr, 800);
    EXPECT_FLOAT_EQ(Percent(), 100.0f);
    turret->DoDamage(Attacker(Team::Team3), 800);
    EXPECT_FALSE(turret->IsActive());
    EXPECT_EQ(turret->Team(), Team::Neutral);
    EXPECT_FLOAT_EQ(Percent(), 0.0f);
    // Its own shots cost 3 units each.
    turret->ForceActivate(Team::Team4);
    turret->TurretShooted();
    // 3 of 800 units is 0.375 %.
    EXPECT_NEAR(Percent(), 100.0f - 0.375f, 1e-4f);
}

TEST_F(TurretTest, OwnersTargetItOnlyBelowFourFifths) {
    turret->ForceActivate(Team::Team1);
    EXPECT_FALSE(turret->CanBeTargetForTeam(Team::Team1));
    EXPECT_TRUE(turret->CanBeTargetForTeam(Team::Team2));
    // 161 units is 20.125 %, which leaves 79.875 %. A hit of 160 would leave exactly 80 %, on the
    // limit itself.
    turret->DoDamage(Attacker(Team::Team2), 161);  // below 80 %
    EXPECT_TRUE(turret->CanBeTargetForTeam(Team::Team1));
}

// The server's fill and owner: values that cannot be a tank or a team are refused with a
// line and leave the turret as it was.
TEST_F(TurretTest, ServerFillOutsideTheTankOrUnknownTeamIsRefused) {
    // Starts full and owned by Team2, so that any refused value that slipped through would show in
    // the owner, the fill or the active flag.
    turret->ForceActivate(Team::Team2);
    struct Case {
        float health;
        // One bad value a row: four healths that are not a share from 0 to 1, then two team
        // numbers outside the known teams.
        std::uint8_t team;
    } refused[] = {{std::numeric_limits<float>::quiet_NaN(), 1}, {-0.1f, 1}, {1.5f, 1},
                   {std::numeric_limits<float>::infinity(), 1}, {0.5f, 13}, {0.5f, 200}};
    for (const Case& c : refused) {
        turret->SetCurrent01(c.health, c.team);
        EXPECT_TRUE(turret->IsActive()) << c.health << " " << int(c.team);
        EXPECT_EQ(turret->Team(), Team::Team2);
        EXPECT_FLOAT_EQ(Percent(), 100.0f);
    }
    // One line for each of the six rows, so no refusal is silent.
    EXPECT_EQ(logs().Count("Turret.SetCurrent01: refused"), 6);
    // Team numbers from the server start at 0 for Team1. One accepted call sets both fill and
    // owner, here moving the turret from Team2 to Team1.
    turret->SetCurrent01(0.5f, 0);
    EXPECT_TRUE(logs().Contains("Turret.SetCurrent01: health 0.5, team 0"));
    EXPECT_EQ(turret->Team(), Team::Team1);
    EXPECT_FLOAT_EQ(Percent(), 50.0f);
}

// Online the server decides: a local hit that empties the tank leaves the turret working
// until the server says it is empty.
TEST_F(TurretTest, OnlineALocalEmptyingWaitsForTheServer) {
    turret->ForceActivate(Team::Team1);
    // Going online turns the local detector off and gives the rotator the remote target, so the
    // aim no longer comes from local queries.
    turret->OnlineMode();
    ASSERT_NE(turret->RemoteTarget(), nullptr);
    EXPECT_FALSE(turret->TargetDetector()->enabled());
    EXPECT_EQ(turret->Rotator()->Target(), turret->RemoteTarget());
    // Enough to drain the full tank. Offline the same hit makes the turret neutral at once.
    turret->DoDamage(Attacker(Team::Team2), 800);
    EXPECT_TRUE(turret->IsActive());
    // An empty tank outweighs the team number: team 1 is sent, and the turret still ends up
    // neutral.
    turret->SetCurrent01(0, 1);
    EXPECT_FALSE(turret->IsActive());
    EXPECT_EQ(turret->Team(), Team::Neutral);
}

// The head: a rise takes the duration; a droop that cuts a rise still leaves the raised flag
// set by the cut rise; a second rise while one runs changes nothing.
TEST_F(TurretTest, HeadRiseAndDroop) {
    TurretRotator* r = turret->Rotator();
    // The angle runs from 50 when drooped to 0 when raised.
    EXPECT_NEAR(r->HeadAngle(), 50.0f, 1e-3f);
    r->Activate();
    StepFrames(10);
    const float mid = r->HeadAngle();
    r->Activate();  // ignored: the rise keeps its timer
    EXPECT_TRUE(r->IsActivating());
    // With the ten frames before it, this makes 35 since the first Activate, enough for the whole
    // rise.
    StepFrames(25);
    EXPECT_FALSE(r->IsActivating());
    EXPECT_TRUE(r->IsRotatorActive());
    // Read after ten frames: still above 0, so the head moves gradually and does not jump.
    EXPECT_GT(mid, 0.0f);
    EXPECT_NEAR(r->HeadAngle(), 0.0f, 1e-3f);

    // Drops the head at once, without the timed droop, so the next rise starts from the bottom.
    r->ForceDeactivate();
    r->Activate();
    StepFrames(5);
    // Comes five frames into the rise, well before it could finish.
    r->Deactivate();
    StepFrames(1);
    EXPECT_TRUE(r->IsRotatorActive());  // the cut rise ended by setting it
    // The droop still runs to its end, although the flag above says raised.
    StepFrames(40);
    EXPECT_NEAR(r->HeadAngle(), 50.0f, 1e-3f);
    EXPECT_FALSE(r->IsDeactivating());
    // Follow only while raised.
    MatchCharacterDouble* c = Attacker(Team::Team2);
    r->DeactivateFollow();
    r->ForceDeactivate();
    // The head is down, so the request is dropped even though a target is given.
    r->ActivateFollow(c);
    EXPECT_FALSE(r->IsFollowing());
}

// Following turns the turret so its aiming axis (local -x) points at the target.
TEST_F(TurretTest, FollowingTurnsTheAimingAxisToTheTarget) {
    TurretRotator* r = turret->Rotator();
    // Following needs a raised head, and this raises it without waiting for the rise.
    r->ForceActivate();
    MatchCharacterDouble* c = Attacker(Team::Team2);
    // The target stands at height 3, while the wanted direction below has y = 0: the turret turns
    // about the vertical axis only and does not tilt to the target.
    c->transform()->SetPosition({10, 3, 10});
    r->ActivateFollow(c);
    StepFrames(60);
    const engine::Vector3 aim = -turret->transform()->right();
    const engine::Vector3 want = engine::Vector3(10, 0, 10).normalized();
    EXPECT_NEAR(engine::Vector3::Dot(aim, want), 1.0f, 1e-3f);
}

// A provider that gives turret queries whatever answer the test has set and notes the asking team.
// It ignores position, distance and dot, so the tests see the detector's reaction and not the
// search. Its other queries find nothing.
class FixedTarget : public ITargetProvider {
public:
    void SetPlayerTeam(Team) override {}
    void SetPlayerPushTeam(Team) override {}
    TargetRef GetRandomTarget(Team, engine::Vector3) override { return nullptr; }
    void EnableWinHack(bool) override {}
    ITargetable* TryGetTarget(engine::Vector3, float, float, float, Team, engine::Vector3) override { return nullptr; }
    ITargetable* TryGetCharacterTargetToken(engine::Vector3, float) override { return nullptr; }
    ITargetable* TryGetCharacterTargetForTurret(engine::Vector3, float, Team team, engine::Vector3, float) override {
        asked.push_back(team);
        return answer;
    }
    ITargetable* answer = nullptr;
    std::vector<Team> asked;
};

// The detector asks at its rate with the owner; a found target switches following and the
// shooting timer on for an active turret only.
TEST_F(TurretTest, DetectorSwitchesFollowAndShootingByTheAnswer) {
    auto provider = std::make_unique<FixedTarget>();
    // The raw pointer is taken before ownership moves to TargetProvider. It is good until TearDown
    // resets the provider.
    FixedTarget* fixed = provider.get();
    TargetProvider::SetCurrent(std::move(provider));
    // A plain TurretFill serves as the shooter's timer, since the test looks only at whether it is
    // enabled. It starts disabled so that a switch on is visible.
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TurretFill>();
    timer->SetEnabled(false);
    turret->Shooter->_timer = timer;
    turret->TargetDetector()->_targetDetectRate = 0.5f;
    // Called again after the rate is set: the first query is now due half a second from here.
    turret->TargetDetector()->Init(turret);
    MatchCharacterDouble* enemy = Attacker(Team::Team2);
    fixed->answer = enemy;
    // Twenty frames end before the half second and fifteen more pass it, yet stay short of a
    // second query. The count of exactly one depends on these two numbers.
    StepFrames(20);
    EXPECT_TRUE(fixed->asked.empty());
    StepFrames(15);
    ASSERT_EQ(fixed->asked.size(), 1u);
    // The detector asks for a neutral turret as well; it is the inactive state that keeps
    // following off afterwards.
    EXPECT_EQ(fixed->asked[0], Team::Neutral);
    EXPECT_FALSE(timer->enabled());  // neutral: never follows

    turret->ForceActivate(Team::Team1);
    // Queries directly, so the rest of the test does not depend on the schedule.
    turret->TargetDetector()->Detect();
    EXPECT_TRUE(timer->enabled());
    // Possible at once because ForceActivate has already raised the head.
    EXPECT_TRUE(turret->Rotator()->IsFollowing());
    // Losing the target must stop both the timer and the following, with the turret still active.
    fixed->answer = nullptr;
    turret->TargetDetector()->Detect();
    EXPECT_FALSE(timer->enabled());
    EXPECT_FALSE(turret->Rotator()->IsFollowing());
}

// Hands out the same bullet each time and counts the requests, which shows whether a shot was
// tried at all.
class OneBulletPool : public Pool::BasePoolSO<Weapon::Projectile> {
public:
    Weapon::Projectile* Get() override {
        ++taken;
        return bullet;
    }
    Weapon::Projectile* bullet = nullptr;
    int taken = 0;
};

// Keeps the position and direction it is given, for the test to read after the shot.
class RecordingBullet : public Weapon::Projectile {
public:
    void SetPosition(engine::Vector3 p) override { position = p; }
    void SetDirection(engine::Vector3 d) override { direction = d; }
    engine::Vector3 position, direction;
};

TEST_F(TurretTest, AShotLeavesTheMuzzleForTheOwnerAndNeverWhileNeutral) {
    OneBulletPool pool;
    pool.bullet = engine::GameObject::Create("Bullet")->AddComponent<RecordingBullet>();
    auto* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->transform()->SetPosition({1, 2, 3});
    turret->Shooter->_projectilePool = &pool;
    turret->Shooter->_shootPoint = muzzle->transform();
    // While the turret is neutral the shooter must not even take a bullet from the pool, since one
    // taken and not fired would have to be returned.
    turret->Shooter->Shoot();
    EXPECT_EQ(pool.taken, 0);
    turret->ForceActivate(Team::Team3);
    turret->Shooter->Shoot();
    EXPECT_EQ(pool.taken, 1);
    // The cast holds because the pool's only bullet is the RecordingBullet made above.
    auto* b = static_cast<RecordingBullet*>(pool.bullet);
    EXPECT_EQ(b->OwnerTeam, Team::Team3);
    EXPECT_EQ(b->position, engine::Vector3(1, 2, 3));
    // A shot flies along the muzzle's forward axis, not along the turret's aiming axis of -x.
    EXPECT_EQ(b->direction, muzzle->transform()->forward());
}

// Prepares a spawner that is still inactive. Enabling it is what places turrets, so a test makes
// its points first and activates spawnerObject last.
class TurretSpawnerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pool creates its turrets through this name, so they have the same parts as the
        // turret in TurretTest.
        engine::Templates::Register("TestTurret", [] { return MakeTurretObject(); });
        points = engine::GameObject::Create("TurretPoints");
        auto* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        spawner = go->AddComponent<TurretSpawner>();
        spawner->_pool._prefab = engine::Template("TestTurret");
        // The tests place two or three turrets, more than this count.
        spawner->_pool._count = 1;
        spawner->_spawnPointsParent = points->transform();
        spawnerObject = go;
        // The event belongs to the VaultManager type and not to one spawner, so it can be heard
        // before the spawner is enabled.
        VaultManager<Turret>::OnAdded.Add([this](Turret* t) { added.push_back(t); });
    }
    // Adds a child under the spawner's parent. Turrets are placed for the points in the order of
    // these calls, which the tests rely on when they index Items.
    TurretPoint* Point(Team team, engine::Vector3 at, bool active = true) {
        auto* go = engine::GameObject::Create("TurretPoint");
        go->transform()->SetParent(points->transform(), false);
        go->transform()->SetPosition(at);
        go->SetActive(active);
        auto* p = go->AddComponent<TurretPoint>();
        p->SetTeam(team);
        return p;
    }
    engine::GameObject* points = nullptr;
    engine::GameObject* spawnerObject = nullptr;
    TurretSpawner* spawner = nullptr;
    std::vector<Turret*> added;
};

// One turret per active point, neutral ones empty and down, team ones full and up; the
// point's detect values reach the detector.
TEST_F(TurretSpawnerTest, EnablingPlacesOneTurretPerActivePoint) {
    TurretPoint* neutral = Point(Team::Neutral, {1, 0, 0});
    // 12 and 0.25 differ from the detector's defaults of 20 and -1, so finding them there proves
    // they came from the point.
    neutral->_activateDistance = 12;
    neutral->_detectDot = 0.25f;
    Point(Team::Team3, {5, 0, 0});
    // An inactive point gets no turret: three points, two items.
    Point(Team::Team1, {9, 0, 0}, false);
    spawnerObject->SetActive(true);
    EXPECT_EQ(TurretSpawner::Current(), spawner);
    ASSERT_EQ(spawner->Items().Count(), 2);
    ASSERT_EQ(added.size(), 2u);
    Turret* a = spawner->Items()[0];
    Turret* b = spawner->Items()[1];
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(a->Team(), Team::Neutral);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FLOAT_EQ(a->TargetDetector()->_targetDetectDistance, 12.0f);
    EXPECT_FLOAT_EQ(a->TargetDetector()->_detectDot, 0.25f);
    EXPECT_EQ(b->Team(), Team::Team3);
    EXPECT_TRUE(b->IsActive());
    EXPECT_FLOAT_EQ(b->Fill()->FillAmountPercent(), 100.0f);
    EXPECT_TRUE(b->Rotator()->IsRotatorActive());
    // No frame has been stepped, so a team's turret is placed with its head already up instead of
    // rising.
    EXPECT_NEAR(b->Rotator()->HeadAngle(), 0.0f, 1e-3f);
}

// Team2 sits between the two Team1 points, so a loop that stopped early or touched a neighbour
// would show.
TEST_F(TurretSpawnerTest, ATeamsTurretsGoNeutralAloneAndRemovalReturnsThemToThePool) {
    Point(Team::Team1, {1, 0, 0});
    Point(Team::Team2, {2, 0, 0});
    Point(Team::Team1, {3, 0, 0});
    spawnerObject->SetActive(true);
    spawner->DeactivateTeamTurrets(Team::Team1);
    EXPECT_EQ(spawner->Items()[0]->Team(), Team::Neutral);
    EXPECT_EQ(spawner->Items()[1]->Team(), Team::Team2);
    EXPECT_TRUE(spawner->Items()[1]->IsActive());
    EXPECT_EQ(spawner->Items()[2]->Team(), Team::Neutral);
    std::vector<Turret*> removed;
    VaultManager<Turret>::OnRemoved.Add([&](Turret* t) { removed.push_back(t); });
    spawner->RemoveAllTurrets();
    // The neutral turrets are announced too: removal goes by what the spawner holds, not by owner.
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(spawner->Items().Count(), 0);
    // Back in the pool the object is inactive but not destroyed, which is why the pointer can
    // still be read here.
    EXPECT_FALSE(removed[0]->gameObject()->activeSelf());
}

}  // namespace
