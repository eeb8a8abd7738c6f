#include <gtest/gtest.h>

#include <string>

#include "core/GameSettings.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/MatchHud.h"
#include "support/EngineTest.h"
#include "support/MatchAnalyticsRecorder.h"
#include "ui/LevelSettings.h"
#include "ui/WarningArrow.h"
#include "ui/hud/HealthController.h"
#include "ui/menus/SliderClick.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class LevelWidgetsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        analytics.Install();
        GameSettings::SetVolume(1, false);
        GameSettings::EnableVibration(true, false);
        auto* go = GameObject::Create("LevelSettings");
        go->AddComponent<engine::RectTransform>();
        settings = Scenes::BuildLevelSettings(go);
    }
    void TearDown() override {
        engine::Application::isDebugBuild = false;
        Game::Analytics = nullptr;
        EngineTest::TearDown();
    }
    void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        StepFrame();
        engine::Input::SetKey(key, false);
        StepFrame();
    }
    engine::testing::MatchAnalyticsRecorder analytics;
    LevelSettings* settings = nullptr;
};

// Open and close untouched: only the opening and the closing are reported, and the settings
// are stored. Opened twice, a switch's change is handled once; it applies at once and is
// reported when the window closes.
TEST_F(LevelWidgetsTest, SettingsWindowAppliesAtOnceAndReportsOnClose) {
    settings->Open();
    EXPECT_TRUE(settings->IsOpened() && settings->_settingField->activeSelf());
    settings->CloseWindow();
    EXPECT_EQ(analytics.Count("OnSettingsOpened level"), 1);
    EXPECT_EQ(analytics.Count("OnSettingsClosed level"), 1);
    EXPECT_EQ(analytics.others, 0);
    EXPECT_FALSE(settings->_settingField->activeSelf());

    settings->Open();
    settings->Open();
    logs().Clear();
    settings->_soundSliderClick->OnClick();
    EXPECT_EQ(GameSettings::Volume(), 0) << "applied at once";
    EXPECT_EQ(logs().Count("0"), 1) << "one handler";
    settings->CloseWindow();
    EXPECT_EQ(analytics.others, 1) << "the volume change";
    EXPECT_EQ(GameSettings::Volume(), 0);
    settings->CloseWindow();
    EXPECT_EQ(analytics.Count("OnSettingsClosed level"), 2) << "closing a closed window does nothing";
}

// The developer keys act only in developer builds: O and C on the window, A and Space on the
// health bar.
TEST_F(LevelWidgetsTest, DeveloperKeysActOnlyInDeveloperBuilds) {
    auto* bar = GameObject::Create("Health")->AddComponent<HealthController>();
    bar->_fastFrame = bar->gameObject()->AddComponent<engine::Image>();
    bar->_slowFrame = GameObject::Create("Slow")->AddComponent<engine::Image>();
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        engine::Application::isDebugBuild = developer;
        Press(engine::KeyCode::O);
        EXPECT_EQ(settings->IsOpened(), developer);
        Press(engine::KeyCode::C);
        EXPECT_FALSE(settings->IsOpened());
        Press(engine::KeyCode::Space);
        EXPECT_EQ(bar->Health(), developer ? 85 : 100);
        Press(engine::KeyCode::A);
        EXPECT_EQ(bar->Health(), 100);
    }
}

// A hit: the fast fill follows at a full bar per second, the trail half a second later at 0.6;
// a second hit during a trail starts at once; the end logs no error.
TEST_F(LevelWidgetsTest, HealthBarTrailsItsHitsAndEndsQuietly) {
    auto* bar = GameObject::Create("Health")->AddComponent<HealthController>();
    bar->_fastFrame = bar->gameObject()->AddComponent<engine::Image>();
    bar->_slowFrame = GameObject::Create("Slow")->AddComponent<engine::Image>();
    bar->Hit(30);
    StepFrames(27);
    EXPECT_NEAR(bar->_fastFrame->fillAmount, 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(bar->_slowFrame->fillAmount, 1) << "the trail waits half a second";
    StepFrames(18);
    const float trail = bar->_slowFrame->fillAmount;
    EXPECT_LT(trail, 1);
    bar->Hit(10);
    StepFrame();
    EXPECT_LT(bar->_slowFrame->fillAmount, trail) << "a running trail goes on without a delay";
    StepFrames(120);
    EXPECT_FALSE(bar->IsTrailing());
    EXPECT_NEAR(bar->_slowFrame->fillAmount, 0.6f, 1e-4);
    EXPECT_TRUE(logs().OfType(engine::LogType::Error).empty());
    bar->Hit(1000);
    bar->Hit(10);
    EXPECT_EQ(bar->Health(), 0);
}

class WarningArrowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        arrow = Scenes::BuildWarningArrow(canvasObject);
        arrow->_camera = camera;
        StepFrame();
    }
    engine::Camera* camera = nullptr;
    WarningArrow* arrow = nullptr;
};

// A tower straight behind the camera puts the arrow on the opposite edge; on screen the arrow
// fades out over a fifth of a second, starting a frame later.
TEST_F(WarningArrowTest, PointsFromTheEdgeAndFadesWhenTheTowerIsOnScreen) {
    arrow->EnableWarnimg({0, 0, -50});  // behind, a little below the view
    camera->transform()->SetPosition({0, 10, 0});
    StepFrame();
    const engine::Vector2 behind = arrow->ArrowPosition();
    // Behind the camera the screen point is negated: far off the bottom-left, so the panel sits
    // in the bottom-left corner of its bounds.
    const engine::Vector2 size = arrow->_canvasTransform->rect().size();
    EXPECT_LT(behind.y, -size.y / 2);
    EXPECT_FLOAT_EQ(arrow->_recttransform->anchoredPosition.y, -size.y / 2 + 40);
    EXPECT_FLOAT_EQ(arrow->_recttransform->anchoredPosition.x, -size.x / 2 + 40);
    arrow->EnableWarnimg({0, 0, 50});
    StepFrame();
    const engine::Vector2 ahead = arrow->ArrowPosition();
    EXPECT_GT(ahead.y, -size.y / 2);
    EXPECT_FALSE(arrow->IsVisible()) << "on screen";

    arrow->DisableWarning();
    arrow->EnableWarnimg({0, 0, -50});
    StepFrame();  // not visible at the start of the step: only set, alpha stays
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_NEAR(arrow->_canvasGroup->alpha, 0, 1e-5);
    StepFrames(12);
    EXPECT_FLOAT_EQ(arrow->_canvasGroup->alpha, 1);
    arrow->EnableWarnimg({0, 0, 50});
    StepFrame();
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_FLOAT_EQ(arrow->_canvasGroup->alpha, 1) << "the flag acts a frame late";
    StepFrames(6);
    EXPECT_NEAR(arrow->_canvasGroup->alpha, 1 - 6 * 5 / 60.0f, 1e-4);
    StepFrames(6);
    EXPECT_NEAR(arrow->_canvasGroup->alpha, 0, 1e-5);
    arrow->DisableWarning();
    EXPECT_FALSE(arrow->IsShown());
}

}  // namespace
