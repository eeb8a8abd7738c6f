/*
 * Drives the tutorial's stage machine frame by frame with a real player and touch panel, while the
 * hints, bridge, arrow and swim wall are plain objects wired in by the fixture. A case moves the
 * player, reports deaths or flips slow motion through the controller, steps frames, then reads the
 * controller's fields and the recorded analytics lines. Position and time take effect in a stepped
 * frame, so a step has to follow a move before its result is checked. Bridge and slow motion cases
 * check that the duration in seconds, not the number of frames, decides the outcome.
 */
#include "match/TutorialController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Game.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "match/SwimWall.h"
#include "support/AnalyticsRecorder.h"
#include "support/PlayerLevel.h"
#include "ui/tutorial_level/Hint.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using engine::testing::InputPanel;

namespace {

class TutorialStagesTest : public engine::testing::PlayerLevelTest {
protected:
    // Where touch 0 goes down on the panel; the drag that follows ends 100 units higher, at (-400,
    // 0).
    static constexpr Vector2 kMove{-400, -100};

    // The base set-up comes first because the player and panel handed to the controller are its
    // members.
    void SetUp() override {
        PlayerLevelTest::SetUp();
        Game::Analytics = &analytics;
        auto* go = GameObject::Create("TutorialController");
        controller = go->AddComponent<TutorialController>();
        controller->SetPlayer(player);
        controller->SetInput(panel->input);
        // Pointers to the fields themselves, so the loop below can fill each one with its own
        // hint.
        Hint** hints[] = {&controller->_moveHint, &controller->_fightHint, &controller->_swimHint,
                          &controller->_fillTurretHint, &controller->_fillTowerHint};
        for (Hint** h : hints) *h = GameObject::Create("Hint")->AddComponent<Hint>();
        auto* bridge = GameObject::Create("Bridge");
        // The x of -30 is checked again after a lift, which may change the height alone.
        bridge->transform()->SetPosition({-30, 0, -4});
        controller->_bridgeTransform = bridge->transform();
        controller->_bridgeCollider = bridge->AddComponent<engine::BoxCollider>();
        auto* arrow = GameObject::Create("Arrow");
        // Starts switched off, so finding it active later proves that a stage showed it.
        arrow->SetActive(false);
        controller->_arrowTransform = arrow->transform();
        auto* wallGo = GameObject::Create("SwimWall");
        wall = wallGo->AddComponent<SwimWall>();
        wall->_collider = wallGo->AddComponent<engine::BoxCollider>();
        wall->_collider->isTrigger(true);
        controller->_swimWall = wall;
        controller->_onRunDone.AddListener([this] { ++runDone; });
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer to it is cleared before
        // the level is torn down.
        Game::Analytics = nullptr;
        PlayerLevelTest::TearDown();
    }
    // Keeps height and z. The controller notices the new place at its next update, so callers step
    // a frame afterwards.
    void Teleport(float x) {
        Vector3 p = player->transform()->position();
        player->transform()->SetPosition({x, p.y, p.z});
    }
    float BridgeY() const { return controller->_bridgeTransform->localPosition().y; }

    engine::testing::AnalyticsRecorder analytics;
    TutorialController* controller = nullptr;
    SwimWall* wall = nullptr;
    int runDone = 0;
};

TEST_F(TutorialStagesTest, StagesRunInOrderWithTheirReportsHintsArrowAndBridge) {
    // The course runs towards smaller x, so 60 is still short of the line at 50 and the first
    // stage stays open.
    Teleport(60);
    controller->StartTutorial();
    EXPECT_FLOAT_EQ(BridgeY(), -2.32f);
    EXPECT_FALSE(wall->_collider->enabled());
    StepFrames(27);  // 0.45 s: no world move hint yet
    EXPECT_FALSE(controller->_moveHint->IsEnabled());
    StepFrames(4);
    EXPECT_TRUE(controller->_moveHint->IsEnabled());
    EXPECT_TRUE(controller->_run);

    // Crossing x = 50 ends the first stage at once and hides the hint.
    Teleport(5);
    // x = 5 is already beyond the swim line at 7.85 too, yet one stage ends here: a position
    // counts for the open stage alone.
    StepFrame();
    EXPECT_FALSE(controller->_run);
    EXPECT_TRUE(controller->_fight);
    EXPECT_FALSE(controller->_moveHint->IsEnabled());
    EXPECT_TRUE(controller->_fightHint->IsEnabled());
    EXPECT_EQ(runDone, 1);

    // Swimming before the passage's end.
    PaintOwnFloor();
    Teleport(14);
    Input::BeginTouch(0, InputPanel::Screen(kMove));
    StepFrame();
    Input::MoveTouch(0, InputPanel::Screen(kMove + Vector2(0, 100)));
    StepFrame();
    Input::BeginTouch(5, panel->SwimPoint());
    StepFrames(3);
    ASSERT_TRUE(player->Swimmer()->IsSwim());

    // No bot is needed: the number of deaths decides the stage. The first ends the fight, the
    // second starts the lift.
    controller->BotKilled(nullptr);
    EXPECT_TRUE(controller->_swim);
    EXPECT_TRUE(wall->_collider->enabled());
    EXPECT_TRUE(controller->_arrowTransform->gameObject()->activeSelf());
    EXPECT_NEAR(controller->_arrowTransform->position().x, 10.417f, 1e-4);

    // Past x = 7.85 while swimming: the stage waits for the player to surface.
    Teleport(9);
    // 9 is still above 7.85, so position holds the stage here; at 7 the position is met and
    // swimming alone holds it.
    StepFrame();
    EXPECT_TRUE(controller->_swim);
    Teleport(7);
    StepFrames(2);
    ASSERT_TRUE(player->Swimmer()->IsSwim());
    EXPECT_TRUE(controller->_swim);
    Input::EndTouch(5);
    Input::EndTouch(0);
    // Surfacing may take several frames; the limit of 10 keeps a stuck stage from hanging the run,
    // and the check below then fails.
    for (int i = 0; i < 10 && controller->_swim; ++i) StepFrame();
    EXPECT_FALSE(controller->_swim);
    EXPECT_FALSE(player->Swimmer()->IsSwim());
    EXPECT_FALSE(controller->_arrowTransform->gameObject()->activeSelf());
    EXPECT_TRUE(controller->_fillTurretHint->IsEnabled());

    // The next bot death lifts the bridge over one second of game time.
    controller->BotKilled(nullptr);
    EXPECT_FALSE(controller->_fillTurretHint->IsEnabled());
    // Half a second in, the bridge is on its way and its collider is still on. The next 32 frames
    // make 62, about 1.03 s, just past the lift's end.
    StepFrames(30);
    EXPECT_GT(BridgeY(), -2.32f);
    EXPECT_TRUE(controller->_bridgeCollider->enabled());
    StepFrames(32);
    EXPECT_NEAR(BridgeY(), 3.37f, 1e-4);
    EXPECT_FALSE(controller->_bridgeCollider->enabled());
    EXPECT_TRUE(controller->_fillTowerHint->IsEnabled());

    controller->TowerKilled();
    // No frame is stepped after TowerKilled, so the hint has to go off before the stage's task
    // first waits.
    EXPECT_FALSE(controller->_fillTowerHint->IsEnabled());
    // Stage n reports its start as 2n - 1 and its end as 2n, so the fourth, fill_turret, has 7 and
    // 8.
    const std::vector<std::string> expected = {
        "started 1 move_player", "done 2 move_player", "started 3 kill_enemy", "done 4 kill_enemy",
        "started 5 swim",        "done 6 swim",        "started 7 fill_turret", "done 8 fill_turret",
        "started 9 fill_tower",  "done 10 fill_tower"};
    EXPECT_EQ(analytics.lines, expected);
}

// The bridge's height after the lift does not depend on the frame rate.
TEST_F(TutorialStagesTest, BridgeEndsAtItsTopWhateverTheFrameRate) {
    // With 0.35 the third frame reaches 1.05 s, past the lift's end, so a height that was not
    // clamped would overshoot. At 1/144 the lift needs about 144 frames, well within the limit of
    // 400.
    for (double dt : {1.0 / 20, 1.0 / 60, 1.0 / 144, 0.35}) {
        // The same controller serves all four rounds, so this call has to bring the death count
        // and the bridge back to their start.
        controller->StartTutorial();
        controller->BotKilled(nullptr);  // first death: the swim stage
        controller->BotKilled(nullptr);  // second: the lift
        for (int i = 0; i < 400 && controller->_bridgeCollider->enabled(); ++i) StepFrame(dt);
        EXPECT_NEAR(BridgeY(), 3.37f, 1e-4) << "dt " << dt;
        EXPECT_NEAR(controller->_bridgeTransform->position().x, -30, 1e-4) << "dt " << dt;
        // The loop above takes a disabled collider as the end of the lift; left off, it would stop
        // the next round before its first frame.
        controller->_bridgeCollider->enabled(true);
    }
}

// Slow motion moves the time scale by 2 per real second, so 1 -> 0.1 and back take 0.45 s
// however slow the game already runs.
TEST_F(TutorialStagesTest, SlowMotionTakesNearlyHalfARealSecondEachWay) {
    controller->EnableSlowMotion();
    int frames = 0;
    while (engine::Time::timeScale() > 0.1f && frames < 100) {
        StepFrame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_EQ(frames, 27);  // 0.45 s at 60 frames a second
    // Further frames must leave the scale at its floor of 0.1.
    StepFrames(10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    controller->DisableSlowMotion();
    frames = 0;
    while (engine::Time::timeScale() < 1 && frames < 100) {
        StepFrame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(frames, 27);
    // The level goes while the game runs slowly: normal speed comes back with it.
    controller->EnableSlowMotion();
    // Ten frames take off about 0.33, so the scale is near 0.67 and still moving when the
    // controller is destroyed.
    StepFrames(10);
    ASSERT_LT(engine::Time::timeScale(), 1);
    engine::Object::DestroyImmediate(controller->gameObject());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
