/*
 * Tests three parts of the match presentation on objects created inside each test: the choice of
 * the winning team, the result window's visibility and the two ways a camera shake ends. The first
 * two check state right after a call, while the shake test also steps engine frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "ui/CameraShake.h"
#include "ui/CamerasController.h"
#include "ui/TeamMatchResult2.h"
#include "ui/UIController.h"

namespace {

using namespace Tolvern;

class MatchPresentation : public engine::testing::EngineTest {};

// The team-brawl winner is the largest share; a tie goes to the later team slot.
TEST_F(MatchPresentation, VictoryTeamIsTheLargestShareLaterOnTies) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIController>();
    struct Case {
        std::vector<float> fill;
        int expected;
    } cases[] = {
        {{0.1f, 0.5f, 0.2f, 0.2f}, 1},
        {{0.4f, 0.4f, 0.1f, 0.1f}, 1},
        {{0, 0, 0, 0}, 3},
        {{0.3f}, 0},  // missing shares count as none
    };
    // One controller serves all the cases, so the index has to follow the latest fill; four equal
    // zeros, for instance, must move it to the last slot, 3.
    for (const Case& c : cases) {
        ui->UpdateProgressBar(c.fill);
        EXPECT_EQ(ui->GetVictoryTeamIndex(), c.expected);
    }
}

TEST_F(MatchPresentation, ResultWindowShowsAndHidesWithItsBackground) {
    auto* window = engine::GameObject::Create("Window");
    auto* background = engine::GameObject::Create("Background");
    // Both objects start hidden, so their active state below can only come from ShowWinResult.
    window->SetActive(false);
    background->SetActive(false);
    auto* result = engine::GameObject::Create("Result")->AddComponent<TeamMatchResult2>();
    result->_window = window;
    result->_background = background;
    result->ShowWinResult(Team::Team2);
    EXPECT_TRUE(result->IsShown());
    EXPECT_TRUE(window->activeSelf() && background->activeSelf());
    EXPECT_EQ(result->WinTeam(), Team::Team2);
    result->HideResult();
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(window->activeSelf() || background->activeSelf());
}

// A timed shake ends by itself; a shake of duration 0 lasts until stopped.
TEST_F(MatchPresentation, ShakeEndsAfterItsDurationOrWhenStopped) {
    EXPECT_EQ(CamerasController::GetLevelCamera(), nullptr);  // no cameras in the scene
    auto* shake = engine::GameObject::Create("Camera")->AddComponent<CameraShake>();
    StepFrame();
    shake->ShakeDefault(0.5f);
    StepFrames(20);
    EXPECT_TRUE(shake->IsShaking());
    // The two checks bracket the half second: 20 frames must fall short of it and 32 must pass it,
    // as 0.33 s and 0.53 s would at 1/60 s a frame.
    StepFrames(12);
    EXPECT_FALSE(shake->IsShaking());
    shake->ShakeDefault(0);
    StepFrames(120);
    EXPECT_TRUE(shake->IsShaking());
    shake->StopShake();
    EXPECT_FALSE(shake->IsShaking());
}

}  // namespace
