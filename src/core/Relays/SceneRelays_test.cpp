/*
 * Tests small scene components that pass events or calls on: a timeout, a clock observer, an
 * additive scene loader and a probe of the Android window flags. The cases build their own
 * objects, step frames by hand where time matters, and read the outcome from object state,
 * listener counts or the captured log. Fields a component needs on activation are set while its
 * object is still inactive.
 */
#include "core/Relays/SceneRelays.h"

#include "engine/android/AndroidJava.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class SceneRelaysTest : public engine::testing::EngineTest {};

TEST_F(SceneRelaysTest, TimeOutOfZeroHidesAndRaisesInTheFirstFrame) {
    auto* go = engine::GameObject::Create("Toast");
    auto* handler = go->AddComponent<TimeOutHandler>();
    int raised = 0;
    handler->_onTimeout.AddListener([&] { ++raised; });
    StepFrame();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(raised, 1);
    handler->_timeout = 0.5f;
    go->SetActive(true);
    // At 60 steps a second, 0.5 s is 30 frames: after 29 the object must still be shown and after
    // 31 it must be hidden, which leaves one frame of rounding on either side.
    StepFrames(29);
    EXPECT_TRUE(go->activeSelf());
    StepFrames(2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(raised, 2);
}

TEST_F(SceneRelaysTest, ClockEventsReachTheSceneOnlyWhileEnabled) {
    auto* observer = engine::GameObject::Create("Clock")->AddComponent<GameTimeObserver>();
    std::vector<std::string> seen;
    observer->_onInternetEnable.AddListener([&](std::string t) { seen.push_back(t); });
    observer->_onInternetDisable.AddListener([&] { seen.push_back("off"); });
    // No frame is stepped in this test, so the observer must already be subscribed when
    // AddComponent returns and unsubscribed when SetEnabled(false) returns.
    Saves::GameTime::OnInternetEnable.Raise("01/02/2026 10:00:00");
    Saves::GameTime::OnInternetDisable.Raise();
    observer->SetEnabled(false);
    Saves::GameTime::OnInternetEnable.Raise("later");
    EXPECT_EQ(seen, (std::vector<std::string>{"01/02/2026 10:00:00", "off"}));
}

TEST_F(SceneRelaysTest, LoadAddSceneAddsItsSceneAndKeepsTheActiveOne) {
    engine::SceneManager::RegisterScene("RelayAdded", [](engine::Scene) { engine::GameObject::Create("Added"); });
    auto main = LoadScene([](engine::Scene) {
        auto* go = engine::GameObject::Create("Loader");
        // Adding the component to an inactive object leaves time to set _sceneName; the activation
        // two lines down then finds the name in place.
        go->SetActive(false);
        go->AddComponent<LoadAddScene>()->_sceneName = "RelayAdded";
        go->SetActive(true);
    });
    StepFrames(6);
    EXPECT_NE(engine::GameObject::Find("Added"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), main);
}

TEST_F(SceneRelaysTest, NeverSleepProbeSetsTheKeepOnFlagAndHearsBackFromJava) {
    auto* go = engine::GameObject::Create("Controllers");
    auto* probe = go->AddComponent<TestNeverSleep>();
    probe->text = go->AddComponent<engine::Text>();
    probe->NeverSleep();
    // The probe writes the flags before and after its call. 128 is Android's FLAG_KEEP_SCREEN_ON,
    // so the two lines show the bit going from clear to set.
    EXPECT_EQ(probe->text->text(), "flags 0\r\nflags 128\r\n");
    EXPECT_EQ(engine::JavaSide::WindowFlags(), TestNeverSleep::FLAG_KEEP_SCREEN_ON);
    EXPECT_TRUE(engine::AndroidJNIHelper::debug);
    StepFrame();
    auto line = logs().Find(TestNeverSleep::kProbeText);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, engine::LogType::Error);
    engine::ApplicationEvents::SendPause(true);
    EXPECT_TRUE(logs().Contains("Pause True"));
    probe->SendActivityReference("ignored");
    EXPECT_TRUE(logs().Contains("android.app.Application@"));
}

// Bound to a button, the probe on a device without the window chain: the Java exception is
// logged and the frames go on.
TEST_F(SceneRelaysTest, ProbeWithoutAJavaHandlerIsLoggedAndFramesGoOn) {
    // With getWindow gone, the Java call chain inside NeverSleep fails and raises the exception
    // this test looks for in the log.
    engine::JavaSide::Unregister("com.unity3d.player.UnityPlayerActivity", "getWindow");
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* go = engine::GameObject::Create("Controllers");
    go->transform()->SetParent(canvas->transform());
    go->AddComponent<engine::RectTransform>();
    // The image gives the button something for the raycaster to hit; the touch below lands in the
    // middle of the screen.
    go->AddComponent<engine::Image>();
    auto* probe = go->AddComponent<TestNeverSleep>();
    go->AddComponent<engine::Button>()->onClick.AddListener([probe] { probe->NeverSleep(); });
    engine::Input::BeginTouch(0, {engine::Screen::width / 2.0f, engine::Screen::height / 2.0f});
    StepFrame();
    // Press and release fall in different frames, so the event system sees both before it reports
    // a click.
    engine::Input::EndTouch(0);
    StepFrames(3);
    EXPECT_TRUE(logs().Contains("AndroidJavaException"));
    // One frame with the finger down plus three after the release make 4: the exception cut no
    // frame short.
    EXPECT_EQ(engine::Time::frameCount(), 4);
}

}  // namespace
}  // namespace Tolvern
