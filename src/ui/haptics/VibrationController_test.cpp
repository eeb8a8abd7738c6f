/*
 * Checks which preset each event plays and that a single closed gate is enough to silence them.
 * The haptics state and the vibration setting are static and outlive a test, so the fixture resets
 * the one and saves and restores the other. The list of played presets is the evidence throughout.
 */
#include "ui/haptics/VibrationController.h"

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::HapticPreset;
using engine::Haptics;

class VibrationControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Haptics::Reset();
        // Saved before it is overwritten, so TearDown can put back the value found here.
        saved = GameSettings::IsVibrationEnable();
        GameSettings::EnableVibration(true, false);
    }
    void TearDown() override {
        GameSettings::EnableVibration(saved, false);
        Haptics::Reset();
        EngineTest::TearDown();
    }
    VibrationController* Started() {
        auto* c = engine::GameObject::Create("Haptics")->AddComponent<VibrationController>();
        // The frame makes Start run, which registers the controller; until then the static calls
        // do nothing.
        StepFrame();
        return c;
    }
    static void Both() {
        VibrationController::VibrateDive();
        VibrationController::VibrateHitEnemy();
    }
    bool saved = true;
};

TEST_F(VibrationControllerTest, StartedControllerPlaysTheSelectionPresetForDiveAndHit) {
    Started();
    Both();
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection}));
}

// The weapons' and match presets, each a device preset under the same gates.
TEST_F(VibrationControllerTest, WeaponAndMatchPresets) {
    Started();
    VibrationController::VibrateShort();
    VibrationController::VibrateKillEnemy();
    VibrationController::VibrateKillPlayer();
    VibrationController::VibrateExplosion();
    VibrationController::VibrateVictory();
    VibrationController::VibrateDefeat();
    VibrationController::VibrateTurret();
    VibrationController::VibrateAimEnemy();
    // The list is compared in call order, so two events with swapped presets would fail even
    // though the same presets were played.
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection, HapticPreset::LightImpact,
                                         HapticPreset::HeavyImpact, HapticPreset::Success, HapticPreset::Failure,
                                         HapticPreset::RigidImpact, HapticPreset::Selection}));
}

// Any closed gate drops the play.
TEST_F(VibrationControllerTest, NothingPlaysWhenAnyGateIsClosed) {
    const struct {
        const char* name;
        std::function<void(VibrationController*)> close;
    } cases[] = {
        {"controller off", [](VibrationController* c) { c->_isEnabled = false; }},
        {"setting off", [](VibrationController*) { GameSettings::EnableVibration(false, false); }},
        {"no device haptics", [](VibrationController*) { Haptics::SetHapticsEnabled(false); }},
        {"application paused", [](VibrationController*) { engine::ApplicationEvents::SendPause(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts with a fresh state and the setting on, so that silence comes from the
        // gate closed in this pass and not from an earlier one.
        Haptics::Reset();
        GameSettings::EnableVibration(true, false);
        VibrationController* controller = Started();
        // Closed only after the start, so the calls meet a registered controller and one obstacle.
        c.close(controller);
        Both();
        EXPECT_TRUE(Haptics::Played().empty());
        // Sent while the controller still exists, since it is the one that passes the regained
        // focus on to the haptics.
        engine::ApplicationEvents::SendPause(false);
        // Removed at once, so the next pass doesn't share its pause events with an old controller.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

TEST_F(VibrationControllerTest, CallsBeforeTheControllerStartedAreIgnored) {
    // No frame is stepped, so Start hasn't run and the controller isn't registered, although its
    // component exists and is enabled.
    engine::GameObject::Create("Haptics")->AddComponent<VibrationController>();
    Both();
    EXPECT_TRUE(Haptics::Played().empty());
}

}  // namespace
