/*
 * Runs bots frame by frame on a test level and checks their states, movement, fights, damage and
 * cleanup. A test takes a bot from the fixture, forces a condition through health, a destination
 * or a target, steps frames, then reads the state name, the ai counters, the captured log or the
 * link costs. A drained health, an enemy in reach or a link crossing shows in the state only after
 * frames have run, which is why the tests step or poll with StepUntil before they read. Dummies
 * added to the shared target list live on the test's stack and are taken out again at its end.
 */
#include "characters/Bot/Bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/TargetProvider.h"
#include "characters/CharacterTransform.h"
#include "engine/navigation/NavMesh.h"
#include "support/BotLevel.h"
#include "weapons/AngleCalculator.h"

using namespace engine;
using namespace engine::testing;
using Tolvern::Bot;
using Tolvern::Team;

namespace {

class BotTest : public BotLevelTest {};

TEST_F(BotTest, StatesTickOnEveryFourthFrameAndTheWeaponAIOnlyWhileTheGunIsActivated) {
    Bot* bot = SpawnBot({-20, 0, -20});
    EXPECT_EQ(State(bot), "BotRunningState");
    EXPECT_EQ(ai["spawned"], 1);
    EXPECT_EQ(ai["run"], 1);
    // Fixes the phase of the tick. The 8 frames below end on a tick again, so the loop that
    // follows counts its frames from a known point and sees updates at 4, 8 and 12.
    bot->StateMachine->_framesCounter = 0;
    StepFrames(8);
    EXPECT_EQ(ai["update"], 0);  // the gun is not activated
    // The first 8 frames ticked the state without reaching the weapon AI; from here on an active
    // gun is the only thing that differs.
    bot->Weapon()->TryActivateWeapon();
    std::vector<int> frames;
    for (int f = 1; f <= 12; ++f) {
        int before = ai["update"];
        StepFrame();
        if (ai["update"] != before) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 8, 12}));

    // A skip count below 1 from data would divide by zero: it becomes 1, with a warning.
    bot->StateMachine->_skipFrames = 0;
    // With a skip of 1 each frame is a tick, so three frames must add exactly three updates.
    int before = ai["update"];
    StepFrames(3);
    EXPECT_EQ(ai["update"], before + 3);
    EXPECT_TRUE(logs().Contains("_skipFrames 0 is below 1; using 1"));
}

TEST_F(BotTest, DiesOnTheNextTickOnceAndRunsAgainAfterRespawn) {
    Bot* bot = SpawnBot({-20, 0, -20});
    int deaths = 0;
    bot->OnDead().Add([&](Tolvern::ICharacter*) { ++deaths; });
    // Draining the health does not kill by itself. The bot still counts as alive until a tick of
    // its state machine finds the health gone, so IsAlive holds right after this call.
    bot->Health()->Drain(1000);
    EXPECT_TRUE(bot->IsAlive());
    StepFrames(4);
    EXPECT_EQ(State(bot), "BotDeadState");
    EXPECT_FALSE(bot->IsAlive());
    // At one tick in four frames this is ten more ticks spent dead; neither the death event nor
    // the dead hook may fire a second time.
    StepFrames(40);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ai["dead"], 1);
    EXPECT_EQ(State(bot), "BotDeadState");
    bot->RespawnCharacter();
    StepFrames(8);
    EXPECT_EQ(State(bot), "BotRunningState");
    // One call from the first spawn and one from the respawn.
    EXPECT_EQ(ai["spawned"], 2);
}

TEST_F(BotTest, SwimsToHealOnlyWhenHurtOnOwnPaintAndMovingAndIsImmuneMeanwhile) {
    Bot* bot = SpawnBot({-30, 0, -30});
    SwimmerOf(bot)->ownPaint = true;
    // Own paint is there and 240 frames give the swim attempt time to come up, so health is what
    // holds the bot back. At 0.95 it does not count as hurt, at 0.85 below it does.
    bot->Health()->SetCurrent01(0.95f);
    StepFrames(240);
    EXPECT_NE(State(bot), "BotSwimState");
    bot->Health()->SetCurrent01(0.85f);
    // The swim-attempt delay (1 s of ticks, 4 s of play) restarts at every entry to Running.
    // Kept hurt: an under-swim crossing on the way heals, as swimming does.
    ASSERT_GT(StepUntil(
                  [&] {
                      if (State(bot) == "BotRunningState") bot->Health()->SetCurrent01(0.85f);
                      return State(bot) == "BotSwimState";
                  },
                  1500),
              0);
    EXPECT_TRUE(bot->Swimmer()->IsSwim());
    EXPECT_EQ(ai["heal"], 1);
    // Read once the swim has begun, so healing before it cannot hide a hit that got through.
    float h = bot->Health()->Current01();
    // DoDamage drops a hit from a teammate before it looks at immunity, so the attacker has to be
    // of the other team for this check to prove anything.
    auto* attacker = SpawnBot({30, 0, 30}, Team::Team2);
    bot->DoDamage(attacker, 30);
    // The overload without an attacker has its own immunity check and needs its own hit.
    bot->DoDamage(30);
    EXPECT_GE(bot->Health()->Current01(), h);
    // Leaving the paint ends the swim; 20 frames allow five ticks for the state to notice. The hit
    // after it shows that the immunity ended with the swim.
    SwimmerOf(bot)->ownPaint = false;
    ASSERT_GT(StepUntil([&] { return State(bot) != "BotSwimState"; }, 20), 0);
    EXPECT_FALSE(bot->Swimmer()->IsSwim());
    float before = bot->Health()->Current01();
    bot->DoDamage(attacker, 10);
    EXPECT_LT(bot->Health()->Current01(), before);
}

TEST_F(BotTest, ReturnedMidSwimOrMidCrossingLeavesNothingBehind) {
    // Mid-swim: back to the pool and out again, the bot takes damage and runs.
    Bot* bot = SpawnBot({-30, 0, -30});
    SwimmerOf(bot)->ownPaint = true;
    bot->Health()->SetCurrent01(0.5f);
    ASSERT_GT(StepUntil([&] { return State(bot) == "BotSwimState"; }, 1500), 0);
    // The bot is taken away while the swim still holds its immunity and its swimmer. The same
    // object is used again later, so whatever the state leaves set would carry over into the next
    // life.
    bot->DisableCharacter();
    bot->gameObject()->SetActive(false);
    EXPECT_EQ(State(bot), "none");
    EXPECT_FALSE(bot->Swimmer()->IsSwim());
    // Without own paint the bot cannot slip back into a swim after it is enabled, which would make
    // it immune again for a proper reason.
    SwimmerOf(bot)->ownPaint = false;
    Enable(bot, {-30, 0, -30});
    EXPECT_EQ(State(bot), "BotRunningState");
    auto* attacker = SpawnBot({30, 0, 30}, Team::Team2);
    float h = bot->Health()->Current01();
    bot->DoDamage(attacker, 10);
    EXPECT_LT(bot->Health()->Current01(), h);

    // Mid-crossing: the link's cost comes back, and a plan across it uses it again.
    Bot* jumper = SpawnBot(Tolvern::Scenes::BotProbeLevel::PlateauCentre());
    // With move targeting on, the bot would replace the destination set by hand on the next line
    // with one of its own.
    jumper->BotTarget()->EnableMoveTarget(false);
    jumper->AgentController->SetDestination({30, 0, -5});
    ASSERT_GT(StepUntil([&] { return State(jumper) == "BotJumpDownState"; }, 600), 0);
    // The link is dear while a bot is on it and goes back to -1 when the crossing ends, also when
    // it ends because the bot was taken away.
    EXPECT_EQ(level.jumpDown->costOverride(), 1000);
    jumper->DisableCharacter();
    jumper->gameObject()->SetActive(false);
    EXPECT_EQ(level.jumpDown->costOverride(), -1);
    jumper->AgentController->OnCompleteOffMeshLink();  // completed after the return: nothing
    Enable(jumper, Tolvern::Scenes::BotProbeLevel::PlateauCentre());
    EXPECT_EQ(State(jumper), "BotRunningState");
    jumper->BotTarget()->EnableMoveTarget(false);
    jumper->AgentController->SetDestination({30, 0, -5});
    StepFrame();
    auto corners = jumper->AgentController->_agent->pathCorners();
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_GE(corners.size(), 2u);
    EXPECT_NEAR(corners.back().z, -18, 1.0f);  // the corners end at the jump-down link
}

TEST_F(BotTest, TowerInjuriesReachOnlyEnabledBotsOncePerBot) {
    Bot* a = SpawnBot({-20, 0, -20});
    // Each round enables the same bot again. A subscription added on enabling but not dropped on
    // disabling would pile up, giving a count of 4 instead of 1 after the spawn and three rounds.
    for (int i = 0; i < 3; ++i) {
        a->DisableCharacter();
        a->gameObject()->SetActive(false);
        Enable(a, {-20, 0, -20});
    }
    EXPECT_EQ(Tolvern::TowersObserver::OnTowerInjured.Count(), 1);
    int changes = 0;
    // Subscribed after the rounds above, so changes caused by enabling are not counted.
    a->BotTarget()->OnMoveTargetChanged.Add([&] { ++changes; });
    Tolvern::TowersObserver::OnTowerInjured.Raise(Team::Team1);
    EXPECT_EQ(changes, 1);
    Tolvern::TowersObserver::OnTowerInjured.Raise(Team::Team2);
    EXPECT_EQ(changes, 1);
    a->DisableCharacter();
    a->gameObject()->SetActive(false);
    // The event is static and outlives the bot's time on the field, so a subscription left behind
    // would still reach a bot that is switched off.
    EXPECT_EQ(Tolvern::TowersObserver::OnTowerInjured.Count(), 0);
    Tolvern::TowersObserver::OnTowerInjured.Raise(Team::Team1);
    EXPECT_EQ(changes, 1);
}

TEST_F(BotTest, FightsAnEnemyInRangeAndGoesBackToRunningWhenItIsGone) {
    // Without move targets the bot stands and fights what comes into its gun's reach.
    auto* bot = Instantiate(Template("ProbeBot"))->GetComponent<Bot>();
    // Set before the bot is enabled, so that it starts without a place to walk to.
    bot->StateMachine->IsEnableMoveTarget = false;
    Enable(bot, {-20, 0, -20});
    FightDummy dummy;
    // 8 units from the bot, which is farther than the fight distance of 4 to 6, so the bot has to
    // close in during the frames below.
    dummy.position = {-20, 0, -12};
    Tolvern::Targets::_().Characters().Add(&dummy);
    ASSERT_GT(StepUntil([&] { return State(bot) == "BotFightingState"; }, 200), 0);
    EXPECT_EQ(ai["fight"], 1);
    EXPECT_EQ(bot->BotTarget()->FightTarget(), &dummy);
    StepFrames(240);
    Vector3 p = bot->transform()->position();
    // Measured on the ground plane: the bot's height is set to 0 to match the dummy's. The two
    // bounds below then accept a distance between 0.5 and 11.
    float d = Vector3::Distance(Vector3(p.x, 0, p.z), dummy.position);
    EXPECT_GT(d, 4 - 3.5f);   // fight distance 4..6 plus the difficulty's aim error
    EXPECT_LT(d, 6 + 5.0f);
    Vector3 toDummy = (dummy.position - p);
    toDummy.y = 0;
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.8 means
    // the bot faces the dummy to within about 37 degrees.
    EXPECT_GT(Vector3::Dot(bot->transform()->forward(), toDummy.normalized()), 0.8f);
    dummy.alive = false;
    ASSERT_GT(StepUntil([&] { return State(bot) == "BotRunningState"; }, 20), 0);
    EXPECT_EQ(ai["stopFight"], 1);
    // The list holds a pointer to a local variable, which must not stay there once the test
    // returns.
    Tolvern::Targets::_().Characters().Remove(&dummy);
}

TEST_F(BotTest, AgentControllerSamplesDestinationsAndPlacements) {
    Bot* bot = SpawnBot({-20, 0, -20});
    bot->BotTarget()->EnableMoveTarget(false);
    auto* agent = bot->AgentController->_agent;
    // 4 units above the ground the destination is still pulled down to the mesh. At 6, below, the
    // mesh is out of the sampling reach and the point is passed on as given.
    bot->AgentController->SetDestination({-20, 4, -10});
    StepFrame();
    EXPECT_LT(agent->destination().y, 1);
    bot->AgentController->SetDestination({-20, 6, -10});
    EXPECT_EQ(agent->destination(), Vector3(-20, 6, -10));
    // Enabled 1.5 away from the mesh: put on it; 3 away: stays, off the mesh.
    bot->DisableCharacter();
    Enable(bot, {-20, 1.5f, -20});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(bot->transform()->position().y, 1);
    bot->DisableCharacter();
    Enable(bot, {-20, 3.5f, -20});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_NEAR(bot->transform()->position().y, 3.5f, 1e-4f);
    StepFrames(8);  // standing off the mesh: one error, nothing thrown
    EXPECT_LE(logs().Count("\"SetDestination\" can only be called"), 1);
}

TEST_F(BotTest, RandomRotatorSwingStaysInBoundsAndWrapsOnce) {
    Tolvern::BotRandomRotator r;
    auto* go = GameObject::Create("r");
    r.Init(go->transform());
    int wraps = 0;
    // The rotator's own clock grows from call to call and falls only when it wraps, so a value
    // below the previous one marks a wrap.
    float last = r._time;
    for (int i = 0; i < 2000; ++i) {
        StepFrame();
        r.RotateRandomly(Vector3::forward);
        if (r._time < last) ++wraps;
        last = r._time;
        // The bound is 54.75 degrees to either side, plus a small allowance for float rounding.
        EXPECT_LE(std::fabs(r.LastYaw()), 44.5f + 10.25f + 1e-3f);
    }
    EXPECT_GT(wraps, 0);
    // A zero heading turns towards the identity rotation.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The comma makes both calls the loop's body: a frame passes, then the rotator turns by that
    // frame's share.
    for (int i = 0; i < 200; ++i) StepFrame(), r.RotateRandomly(Vector3::zero);
    // The dot is 1 for equal rotations. A quarter turn, as at the start, gives about 0.707, and
    // 0.999 leaves about 5 degrees.
    EXPECT_GT(Quaternion::Dot(go->transform()->rotation(), Quaternion::identity), 0.999f);
}

TEST_F(BotTest, JumpDownTakesCeilOfOneOverFrameTimesFiveTicksAtACostOfAThousand) {
    Bot* bot = SpawnBot(Tolvern::Scenes::BotProbeLevel::PlateauCentre());
    bot->BotTarget()->EnableMoveTarget(false);
    bot->AgentController->SetDestination({30, 0, -5});
    ASSERT_GT(StepUntil([&] { return State(bot) == "BotJumpDownState"; }, 600), 0);
    EXPECT_EQ(level.jumpDown->costOverride(), 1000);
    int ticks = 0;
    int frames = StepUntil(
        [&] {
            // The counter stands at 0 after a frame that ran a tick, so this adds one for each
            // tick and nothing for the frames between.
            ticks += bot->StateMachine->_framesCounter == 0;
            return State(bot) != "BotJumpDownState";
        },
        200);
    ASSERT_GT(frames, 0);
    // ceil(1 / (dt · 5)) = 12 ticks, one more when the float sum of twelve steps falls short of 1.
    int expected = static_cast<int>(std::ceil(1 / (kFrame * 5)));
    // Accepts 12 or 13 ticks, for the rounding described above.
    EXPECT_GE(ticks, expected);
    EXPECT_LE(ticks, expected + 1);
    EXPECT_EQ(level.jumpDown->costOverride(), -1);
    EXPECT_NEAR(bot->transform()->position().y, 0.4f, 0.3f);
    // The landing side of the link; its upper end lies near z -18, so the bot has really been
    // carried across.
    EXPECT_NEAR(bot->transform()->position().z, -14, 0.5f);
}

}  // namespace

namespace {

TEST_F(BotTest, ProbeLevelBotsRoamFightCrossBothLinksAndComeBackAfterDeath) {
    FightDummy dummy;
    dummy.position = {30, 0, 0};  // at an east move point
    Tolvern::Targets::_().Characters().Add(&dummy);
    std::vector<Bot*> bots = {SpawnBot({-30, 0, -30}), SpawnBot({-30, 0, 30}), SpawnBot({-20, 0, 0}),
                              SpawnBot(Tolvern::Scenes::BotProbeLevel::PlateauCentre())};
    // Counts the frames spent in each state over all bots. A state that never came up reads as 0
    // in the checks at the end, since the map makes missing entries with that value.
    std::map<std::string, int> seen;
    std::vector<float> travelled(bots.size(), 0);
    std::vector<Vector3> last;
    for (Bot* b : bots) last.push_back(b->transform()->position());
    Bot* victim = bots[0];
    bool killed = false, respawned = false;
    float afterRespawn = 0;
    // One minute of play at 60 frames a second. The victim may be killed from second 20 on and is
    // brought back at second 30.
    for (int f = 0; f < 60 * 60; ++f) {
        StepFrame();
        for (size_t i = 0; i < bots.size(); ++i) {
            ++seen[State(bots[i])];
            Vector3 p = bots[i]->transform()->position();
            // Adds up the path frame by frame, not the distance from the start, so a bot that
            // walks to and fro still counts as roaming.
            travelled[i] += Vector3::Distance(p, last[i]);
            if (respawned && bots[i] == victim) afterRespawn += Vector3::Distance(p, last[i]);
            last[i] = p;
        }
        // A kill while the victim runs (a swim would heal it at once, as swimming does).
        if (f >= 20 * 60 && !killed && State(victim) == "BotRunningState") {
            victim->Health()->Drain(10000);
            killed = true;
        }
        // Holds on a single frame at most. The victim must have been caught running in the ten
        // seconds before it, or no respawn happens and the afterRespawn check fails.
        if (killed && !respawned && f == 30 * 60) {
            EXPECT_EQ(State(victim), "BotDeadState");
            victim->RespawnCharacter();
            respawned = true;
        }
    }
    EXPECT_GT(seen["BotUnderSwimState"], 0);
    EXPECT_GT(seen["BotJumpDownState"], 0);
    EXPECT_GT(seen["BotFightingState"], 0);
    EXPECT_GT(seen["BotDeadState"], 0);
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_GT(travelled[i], 100) << i;
    EXPECT_GT(afterRespawn, 50);
    // The minute may end while a bot is on the link, so the raised cost is as valid here as the
    // restored one.
    EXPECT_EQ(level.underSwim->costOverride() == -1 || level.underSwim->costOverride() == 1000, true);
    EXPECT_EQ(logs().Count("can only be called on an active agent"), 0);
    Tolvern::Targets::_().Characters().Remove(&dummy);
}

}  // namespace

namespace {

TEST_F(BotTest, DestroyedMidCrossingRestoresTheLinkAndLeavesTheCrowd) {
    Bot* bot = SpawnBot(Tolvern::Scenes::BotProbeLevel::PlateauCentre());
    bot->BotTarget()->EnableMoveTarget(false);
    bot->AgentController->SetDestination({30, 0, -5});
    ASSERT_GT(StepUntil([&] { return State(bot) == "BotJumpDownState"; }, 600), 0);
    // A second bot shares the crowd with the one about to go, to show that the simulation still
    // moves those that remain.
    Bot* other = SpawnBot({-20, 0, -20});
    Object::Destroy(bot->gameObject());
    // Gives the destruction time to be carried out before the link's cost is read.
    StepFrames(2);
    EXPECT_EQ(level.jumpDown->costOverride(), -1);
    other->AgentController->SetDestination({-20, 0, 10});
    StepFrames(60);  // the crowd steps on without the destroyed agent
    // From z -20 the bot must have gained more than 5 units in one second.
    EXPECT_GT(other->transform()->position().z, -15);
}

TEST_F(BotTest, WithoutAWeaponAITheStatesStillRunAndTheLackIsLoggedOnce) {
    // Removed before the spawn, because the AI is made when the weapon is set up on the bot; later
    // would be too late to leave it without one.
    Tolvern::Weapon::WeaponAIFactory::_list().erase(Tolvern::WeaponType::Pistol);
    Bot* bot = SpawnBot({-20, 0, -20});
    EXPECT_EQ(bot->StateMachine->WeaponAI, nullptr);
    // An active gun makes the ticks want the weapon AI. In 120 frames that happens many times, yet
    // the lack may be logged only once.
    bot->Weapon()->TryActivateWeapon();
    StepFrames(120);
    EXPECT_EQ(State(bot), "BotRunningState");
    EXPECT_GT(Vector3::Distance(bot->transform()->position(), Vector3(-20, 0.4f, -20)), 3);
    EXPECT_EQ(logs().Count("has no weapon AI"), 1);
}

// A gun whose AI cannot be made leaves the bot with the AI it had, and the failure is logged.
TEST_F(BotTest, AGunWithoutAMakeableAIKeepsTheAIThatWasThere) {
    Bot* bot = SpawnBot({-20, 0, -20});
    Tolvern::Weapon::IWeaponAI* before = bot->StateMachine->WeaponAI.get();
    ASSERT_NE(before, nullptr);
    // Swapped in after the spawn, so the bot already holds a working AI that the failing maker
    // could wrongly replace.
    Tolvern::Weapon::WeaponAIFactory::_list()[Tolvern::WeaponType::Pistol] =
        [](Tolvern::ICharacterAI*) -> std::unique_ptr<Tolvern::Weapon::IWeaponAI> {
        throw std::runtime_error("no AI for this gun");
    };
    // The same event SetupWeapon raises at the end of a weapon change; it makes the bot ask the
    // factory for an AI again.
    bot->_onWeaponSet.Invoke();
    EXPECT_EQ(bot->StateMachine->WeaponAI.get(), before);
    EXPECT_TRUE(logs().Contains("no AI for this gun"));
}

}  // namespace

namespace {

// A gun that records its vertical angle.
class PitchGun : public Tolvern::Weapon::Weapon {
public:
    // Starts at a value the test takes to mean that SetYAngle has not been called yet.
    float angle = -99;
    void SetYAngle(float a) override { angle = a; }
};

TEST_F(BotTest, TurningToAFightTargetPitchesTheGunOnlyForEnemiesNearlyAhead) {
    Bot* bot = SpawnBot({-20, 0, -20});
    // A running state would turn the bot and the gun between the calls this test makes by hand.
    bot->StateMachine->Stop();
    auto* gun = GameObject::Create("PitchGun")->AddComponent<PitchGun>();
    gun->_aimProperties._rotateUpDown = true;
    bot->_weapon = gun;
    auto* rotator = bot->BotRotator();
    Vector3 p = bot->transform()->position();
    bot->transform()->SetRotation(Quaternion::identity);
    FightDummy enemy;
    // Gives a point 10 units from the bot, straight ahead but lowered by the given angle. For 30
    // degrees the offset is about (0, -5, 8.66), for 60 degrees about (0, -8.66, 5).
    auto at = [&](float degreesBelow) {
        float r = degreesBelow * 0.017453292f;
        return p + Vector3(0, -std::sin(r), std::cos(r)) * 10;
    };
    enemy.position = at(30);
    rotator->SmoothRotateToTarget(&enemy);
    float followed = gun->angle;
    EXPECT_NE(followed, -99);
    EXPECT_FLOAT_EQ(followed, Tolvern::Weapon::AngleCalculator::GetAngle(p, enemy.position));
    enemy.position = at(60);
    // The call above turned the bot, and the result depends on where it faces, so each angle is
    // measured from the same heading.
    bot->transform()->SetRotation(Quaternion::identity);
    rotator->SmoothRotateToTarget(&enemy);
    EXPECT_EQ(gun->angle, followed);  // kept
    struct Tower : FightDummy {
        Tolvern::TargetType GetTargetType() override { return Tolvern::TargetType::Tower; }
    } tower;
    // The same place that pitched the gun for an enemy; for a tower the gun is levelled to 0, so
    // the kind of target decides and not the angle.
    tower.position = at(30);
    rotator->SmoothRotateToTarget(&tower);
    EXPECT_EQ(gun->angle, 0);
    // Takes the test's gun away from the bot, so that nothing done to the bot during teardown
    // reaches it.
    bot->_weapon = nullptr;
}

TEST_F(BotTest, WithoutAMeshBotsStandAndFightWithOneErrorEach) {
    NavMesh::RemoveAllNavMeshData();
    // At the origin, about 7.07 units from both bots, so neither has to move to fight it.
    FightDummy dummy;
    dummy.position = {0, 0, 0};
    Tolvern::Targets::_().Characters().Add(&dummy);
    Bot* a = SpawnBot({-5, 0, -5});
    Bot* b = SpawnBot({5, 0, 5});
    StepFrames(600);
    EXPECT_EQ(State(a), "BotFightingState");
    EXPECT_EQ(State(b), "BotFightingState");
    // Two bots and one error each, although 600 frames give the states many chances to ask for a
    // destination.
    EXPECT_EQ(logs().Count("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."),
              2);
    // Compared exactly: without a mesh nothing may have moved the bot, not even a small correction
    // of its height.
    EXPECT_EQ(a->transform()->position(), Vector3(-5, 0, -5));
    EXPECT_FALSE(logs().Contains("Exception"));
    Tolvern::Targets::_().Characters().Remove(&dummy);
}

}  // namespace

namespace {

// A running bot that is handed two places between two of its updates walks to the last one,
// even where the last is made in the storage of the place it was walking to.
TEST_F(BotTest, TwoNewPlacesBetweenUpdatesLeadToTheLastOne) {
    Bot* bot = SpawnBot({-20, 0, -20});
    ASSERT_EQ(State(bot), "BotRunningState");
    Tolvern::BotTarget* target = bot->BotTarget();
    target->_moveTarget = Tolvern::TargetProvider::FallbackTarget({20, 0, 20});
    StepFrames(8);  // the running state takes it
    auto* agent = bot->AgentController->_agent;
    ASSERT_NEAR(agent->destination().x, 20, 1);
    // No frame runs between these two assignments, so the running state sees only the second. The
    // second target may sit at the address of the first one it took; comparing addresses alone
    // would then find no change and leave the bot heading for x 20.
    target->_moveTarget = Tolvern::TargetProvider::FallbackTarget({20, 0, -20});
    target->_moveTarget = Tolvern::TargetProvider::FallbackTarget({-20, 0, 20});
    StepFrames(8);
    EXPECT_NEAR(agent->destination().x, -20, 1);
    EXPECT_NEAR(agent->destination().z, 20, 1);
}

TEST_F(BotTest, TeleportWarpsOntoTheMeshAndDrawsANewMoveTargetAndAFrozenAgentTakesNoDestination) {
    Bot* bot = SpawnBot({-20, 0, -20});
    int changes = 0;
    bot->BotTarget()->OnMoveTargetChanged.Add([&] { ++changes; });
    // The point lies above the ground. The bot must end on the mesh below it, hence the height
    // check under 1.
    bot->TeleportToPosition({20, 1, 20});
    Vector3 p = bot->transform()->position();
    EXPECT_NEAR(p.x, 20, 0.3f);
    EXPECT_NEAR(p.z, 20, 0.3f);
    EXPECT_LT(p.y, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(logs().Contains("<color=orange><i>Bot Teleported</i></color>"));
    bot->BotTarget()->EnableMoveTarget(false);
    bot->TeleportToPosition({20, 0, 25});
    EXPECT_EQ(changes, 2);  // the switch itself; no draw while move targeting is off

    auto* agent = bot->AgentController->_agent;
    bot->AgentController->DisableAgent();
    // A frozen agent must drop the request quietly: no path is started, and the engine's error
    // about inactive agents stays out of the log.
    bot->AgentController->SetDestination({25, 0, 25});
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(logs().Count("can only be called on an active agent"), 0);
    bot->AgentController->EnableAgent();
    EXPECT_TRUE(agent->isOnNavMesh());
    // The bot is turned by its rotator, so switching the agent on again must not hand the rotation
    // back to the agent.
    EXPECT_FALSE(agent->updateRotation);
}

}  // namespace

namespace {

// The respawner takes a dead bot off the field by switching its object off, which stops its
// brain; the respawn brings it back running and fighting, not standing where it reappeared.
TEST_F(BotTest, ABotRespawnedAfterItsObjectWasSwitchedOffRunsAgain) {
    Bot* bot = SpawnBot({-30, 0, -30});
    ASSERT_EQ(State(bot), "BotRunningState");
    bot->Health()->SetCurrent01(0);
    // Killed directly instead of waiting for a tick, so the object can be switched off before the
    // state machine has seen the death.
    bot->CharacterKilled();
    bot->gameObject()->SetActive(false);
    EXPECT_EQ(State(bot), "none");
    bot->gameObject()->SetActive(true);
    bot->RespawnCharacter();
    // Read without stepping a frame: the respawn itself has to start the stopped state machine
    // again.
    EXPECT_EQ(State(bot), "BotRunningState");
    EXPECT_TRUE(bot->StateMachine->IsActive());
    const Vector3 from = bot->transform()->position();
    StepFrames(120);
    EXPECT_GT(Vector3::Distance(bot->transform()->position(), from), 1.0f) << "it moves to its targets again";
}

// A bot set up to stand and fight (as the tutorial sets its bots) comes back from a death in
// the respawner's way (its object switched off and on) still standing and fighting.
TEST_F(BotTest, ARespawnedBotKeepsItsTargetingSwitches) {
    Bot* bot = SpawnBot({-30, 0, -30});
    // The first switch is for move targets and the second for fight targets, as the checks at the
    // end show.
    bot->StateMachine->SetupAI(false, true);
    bot->Health()->SetCurrent01(0);
    // Ten frames hold at least two ticks, enough for the state machine to find the empty health
    // and enter the dead state by itself.
    StepFrames(10);
    ASSERT_EQ(State(bot), "BotDeadState");
    bot->gameObject()->SetActive(false);
    bot->gameObject()->SetActive(true);
    bot->RespawnCharacter();
    StepFrames(10);
    EXPECT_EQ(State(bot), "BotRunningState");
    EXPECT_FALSE(bot->BotTarget()->IsMoveTargetEnabled());
    EXPECT_TRUE(bot->BotTarget()->IsFightTargetEnabled());
    // Beyond the switch being off, no target may have been drawn during the respawn, or the bot
    // would walk away.
    EXPECT_FALSE(bot->BotTarget()->HasMoveTarget());
}

}  // namespace
