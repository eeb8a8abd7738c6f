/*
 * Checks the rotator's number and loop counting, its map loading and its arena report. The fixture
 * gives a test its own rotator with four level names, while the level counter and the tutorial
 * flag are static and shared by all rotators.
 */
#include "match/LevelComponents.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/Startup/LoadingScreen.h"
#include "economy/GunSO.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/ui/Text.h"
#include "match/LevelController.h"
#include "paint/PaintCalculate.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MatchAnalyticsRecorder.h"
#include "weapons/WeaponManager.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class LevelRotatorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rotator = GameObject::Create("Rotator")->AddComponent<LevelRotator>();
        rotator->_levelNames = {"a", "b", "c", "d"};
    }
    LevelRotator* rotator = nullptr;
};

TEST_F(LevelRotatorTest, LevelNumberWrapsToOneWithALoopAndAnUndoneTutorialStartsOver) {
    // Four names make 3 the last number, so 3 wraps to 1 with one loop; 7 lies past the end and
    // wraps the same way.
    struct Case {
        int from;
        int number, loop;
    } cases[] = {{0, 1, 0}, {2, 3, 0}, {3, 1, 1}, {7, 1, 1}};
    for (const Case& c : cases) {
        rotator->SetLevelNumber(c.from);
        // Put back for each case, so the expected loop is 0 or 1 and not a running sum.
        rotator->SetLevelLoop(0);
        rotator->IncreaseLevelNumber();
        EXPECT_EQ(rotator->LevelNumber(), c.number) << c.from;
        EXPECT_EQ(rotator->LevelLoop(), c.loop) << c.from;
    }
    // A finished tutorial must leave the number at 3; only an undone one sends it to 0.
    rotator->SetLevelNumber(3);
    rotator->SetTutorialDone(true);
    EXPECT_EQ(rotator->LevelNumber(), 3);
    EXPECT_TRUE(LevelRotator::IsTutorialDone());
    rotator->SetTutorialDone(false);
    EXPECT_EQ(rotator->LevelNumber(), 0);
}

// The next map is always the first name, loaded through the level controller, and counted first;
// the engine's reset puts the count back.
TEST_F(LevelRotatorTest, LoadNextMapCountsAndLoadsTheFirstLevelName) {
    auto* screen = GameObject::Create("Loading")->AddComponent<LoadingScreen>();
    screen->_prprogressBar = GameObject::Create("Line")->AddComponent<engine::Text>();
    auto* go = GameObject::Create("LevelController");
    rotator->_levelLoader = go->AddComponent<LevelController>();
    rotator->_levelLoader->_paintableController = go->AddComponent<PaintCalculate>();
    // The count starts at 4 and is raised once by the call, so 5 is expected even though the load
    // fails.
    rotator->SetLevelCount(4);
    engine::testing::LogCapture log;
    auto task = rotator->LoadNextMap();
    // The load moves on frame by frame; the limit of 30 turns a load that never ends into a failed
    // check, not a hang.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) StepFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(LevelRotator::LevelCounter(), 5);
    EXPECT_TRUE(log.Contains("场景a加载失败"));  // no such level: the controller's failed load
    // After the reset only static getters are read, so the test needs no living rotator.
    engine::Engine::Reset();
    EXPECT_EQ(LevelRotator::LevelCounter(), 0);
    EXPECT_FALSE(LevelRotator::IsTutorialDone());
}

// Arena starts are reported with the level number in plain digits, the rotator's own level count
// and loop, and the player's gun.
TEST_F(LevelRotatorTest, ArenaStartReportsTheLevelNumberInPlainDigits) {
    engine::testing::MatchAnalyticsRecorder analytics;
    analytics.Install();
    GunSO pistol;
    pistol._weaponType = WeaponType::Pistol;
    WeaponManager::Init({&pistol}, nullptr);
    rotator->SetLevelCount(6);
    rotator->SetLevelLoop(2);
    // One digit and two: zero padding would show up as arena_03.
    for (int number : {3, 10}) {
        rotator->SetLevelNumber(number);
        rotator->AnalitycsLevelStartedY();
    }
    EXPECT_EQ(analytics.lines, (std::vector<std::string>{"LevelStartedY 3 6 2 arena_3 Pistol",
                                                         "LevelStartedY 10 6 2 arena_10 Pistol"}));
}

}  // namespace
