// The player on a probe level, driven by injected touches through the on-screen controls.
#include <gtest/gtest.h>

#include "characters/CharacterTransform.h"
#include "support/PlayerLevel.h"

using namespace Tolvern;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using engine::testing::InputPanel;

namespace {

class PlayerTest : public engine::testing::PlayerLevelTest {
protected:
    // Canvas points where the fingers go down: the move area (left) and the aim area (right).
    static constexpr Vector2 kMove{-400, -100};
    static constexpr Vector2 kAim{300, 0};
    void Press(int finger, Vector2 canvasPoint) { Input::BeginTouch(finger, InputPanel::Screen(canvasPoint)); }
    void MoveTo(int finger, Vector2 canvasPoint) { Input::MoveTouch(finger, InputPanel::Screen(canvasPoint)); }
    Vector3 Position() const { return player->transform()->position(); }
};

TEST_F(PlayerTest, RunAimDiveSurfaceAndDieByTouches) {
    ASSERT_EQ(State(), "PlayerStandingState");
    const Vector3 start = Position();
    EXPECT_NEAR(start.y, 0.17f, 0.1f);  // on the slab: the capsule reaches 0.17 below the feet

    // Run: the move stick to the right is world +z.
    Press(0, kMove);
    StepFrame();
    MoveTo(0, kMove + Vector2(100, 0));
    StepFrames(20);
    EXPECT_EQ(State(), "PlayerRunningState");
    EXPECT_GT(Position().z, start.z + 2.0f);
    EXPECT_NEAR(Position().x, start.x, 0.05f);
    EXPECT_GT(player->CTransform()->VelocityMagnitude, 0.7f);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(0, 0, 1)), 0.9f);  // turned to the run

    // Aim: a dummy enemy ahead in +x; the aim stick pointing 30 degrees off it highlights it.
    engine::testing::AimDummy dummy;
    dummy.position = Position() + Vector3(10, 0, 0);
    Targets::_().Characters().Add(&dummy);
    Press(1, kAim);
    StepFrame();
    // Stick direction (x, y) → world (−y, 0, x): world +x is the stick pointing down; 30° off.
    MoveTo(1, kAim + Vector2(100 * std::sin(0.5236f), -100 * std::cos(0.5236f)));
    StepFrames(12);
    EXPECT_EQ(player->GetPlayerMover()->CurrentTarget(), &dummy);
    EXPECT_TRUE(player->GetPlayerMover()->Aiming.IsInState());
    EXPECT_EQ(dummy.highlighted, 1);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(1, 0, 0)), 0.9f);  // auto-aim turns exactly to it
    // 60 degrees off: aiming ends and the highlight goes.
    MoveTo(1, kAim + Vector2(100 * std::sin(1.0472f), -100 * std::cos(1.0472f)));
    StepFrames(2);
    EXPECT_FALSE(player->GetPlayerMover()->Aiming.IsInState());
    EXPECT_EQ(dummy.highlighted, 0);
    Input::EndTouch(1);
    StepFrame();
    Targets::_().Characters().Remove(&dummy);

    // Dive into own paint: swim button held while running fast enough.
    PaintOwnFloor();
    Input::BeginTouch(2, panel->SwimPoint());
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerSwimmingState");
    EXPECT_TRUE(player->Swimmer()->IsSwim());
    EXPECT_FALSE(player->_canBeDamaged);
    Vector3 before = Position();
    StepFrames(5);
    EXPECT_GT(Position().z - before.z, 5 * (20.0f / 60) * 0.8f);  // swim speed 20
    EXPECT_FALSE(splashes.times.empty());

    // Surface: releasing the swim button.
    Input::EndTouch(2);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerRunningState");
    EXPECT_FALSE(player->Swimmer()->IsSwim());
    EXPECT_TRUE(player->_canBeDamaged);

    // Die: a lethal hit, seen at the next tick.
    Input::EndTouch(0);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerStandingState");
    int deaths = 0;
    player->OnDead().Add([&](ICharacter*) { ++deaths; });
    player->DoDamage(1000);
    StepFrame();
    EXPECT_EQ(State(), "PlayerDeadState");
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(logs().Contains("PlayerDeadState"));
    StepFrames(3);
    EXPECT_EQ(State(), "PlayerDeadState");
    player->RespawnCharacter();
    StepFrame();
    EXPECT_EQ(State(), "PlayerStandingState");
    EXPECT_FALSE(logs().Contains("SM dirty?"));
}

}  // namespace
