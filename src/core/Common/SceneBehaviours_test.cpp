/*
 * Runs the scene components in a test engine: each test builds objects, sets fields, steps frames
 * and reads the outcome from transforms, global settings, the log or counting listeners. Awake and
 * OnEnable run as soon as a component is added to an active object, so fields they read must be in
 * place earlier. Tests therefore either build the object inactive and activate it afterwards, or
 * switch the component off and on again.
 */
#include "core/Common/SceneBehaviours.h"

#include <thread>

#include "core/Common/TimeCounter.h"

#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace Common {
namespace {

class SceneBehavioursTest : public engine::testing::EngineTest {};

TEST_F(SceneBehavioursTest, QualityFollowsTheMemoryThreshold) {
    // 2099 and 2100 sit on either side of the default threshold and pin the comparison as strictly
    // below.
    const std::pair<int, const char*> cases[] = {{2099, "Low"}, {2100, "Medium"}, {512, "Low"}};
    for (auto [memory, level] : cases) {
        engine::SystemInfo::systemMemorySize = memory;
        engine::GameObject::Create("Q")->AddComponent<QualityLevelSetter>();
        EXPECT_EQ(engine::QualitySettings::names[engine::QualitySettings::GetQualityLevel()], level) << memory;
    }
    // With neither wanted name in the table the lookup fails, which must produce the warning.
    engine::QualitySettings::names = {"Only"};
    engine::GameObject::Create("Q")->AddComponent<QualityLevelSetter>();
    EXPECT_TRUE(logs().Contains("QualityLevelSetter: the project has no quality level"));
}

TEST_F(SceneBehavioursTest, SpawnerPlacesCopiesRoundItsCentreFacingOut) {
    engine::Templates::Register("SpawnTestRing", [] { return engine::GameObject::Create("Ring"); });
    for (int count : {4, 0}) {
        auto* go = engine::GameObject::Create("Spawner");
        // The inactive object holds Awake back until the count, offset, template and listener are
        // set; SetActive(true) then spawns the whole ring at once.
        go->SetActive(false);
        auto* spawner = go->AddComponent<Spawner360>();
        spawner->_count = count;
        spawner->_offsetFromCenter = 2;
        spawner->_prefab = engine::Template("SpawnTestRing");
        std::vector<engine::GameObject*> spawned;
        spawner->_onSpawned.AddListener([&](engine::GameObject* g) { spawned.push_back(g); });
        go->SetActive(true);
        ASSERT_EQ(spawned.size(), static_cast<size_t>(count));
        // These are the places at 0, 90, 180 and 270 degrees for an offset of 2. Halved, they are
        // unit vectors, which is why at[i] / 2 serves as the expected forward direction.
        const engine::Vector3 at[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
        for (int i = 0; i < count; ++i) {
            engine::Transform* t = spawned[i]->transform();
            EXPECT_EQ(t->parent(), go->transform());
            EXPECT_TRUE(t->localPosition() == at[i]) << i;
            EXPECT_TRUE(t->forward() == at[i] / 2) << i;
        }
    }
}

TEST_F(SceneBehavioursTest, PingPongAndTheTimeScaleHolder) {
    auto* bob = engine::GameObject::Create("Bob")->AddComponent<PingPongPos>();
    // Six frames of 1/60 s make 0.1 s, which at the default speed of 20 is phase 2, the top. Six
    // more reach phase 4, which wraps to the bottom.
    StepFrames(6, 1.0 / 60);  // t = 0.1
    EXPECT_NEAR(bob->transform()->localPosition().y, 2, 1e-3f);
    StepFrames(6, 1.0 / 60);  // t = 0.2
    EXPECT_NEAR(bob->transform()->localPosition().y, 0, 1e-3f);

    // The holder overrides a panel's time scale 0 at its next update.
    auto* holder = engine::GameObject::Create("Time")->AddComponent<TimeChanger>();
    // Updates still run at time scale 0, so one frame is enough for the holder to write its own
    // value back.
    SetTimeScale(0);
    StepFrame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    holder->ChangeTimeScale(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    StepFrame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SceneBehavioursTest, TimedEventComesAfterItsPeriodAndTheSceneWaitOnlyOnce) {
    auto* timed = engine::GameObject::Create("Timed")->AddComponent<EngineEventByTime>();
    timed->_frequency = 1;
    // Adding the component enabled it with a period of 0. Switching it off and on makes OnEnable
    // take the period of 1 set above.
    timed->SetEnabled(false);
    timed->SetEnabled(true);
    int elapsed = 0;
    long long firstFrame = 0;
    timed->_onElapsed.AddListener([&] {
        if (elapsed++ == 0) firstFrame = engine::Time::frameCount();
    });
    // 130 frames are about 2.17 s, enough for two periods and short of a third.
    StepFrames(130, 1.0 / 60);
    EXPECT_EQ(firstFrame, 61);  // the first frame with more than 1 s counted
    EXPECT_EQ(elapsed, 2);

    engine::SceneManager::RegisterScene("WaitedScene", [](engine::Scene) {});
    auto* wait = engine::GameObject::Create("Wait")->AddComponent<WaitForSceneToLoad>();
    // The waiting object has to survive the scene loads below to hear them.
    engine::Object::DontDestroyOnLoad(wait->gameObject());
    wait->_sceneToWait = "WaitedScene";
    int loaded = 0;
    wait->_onSceneLoaded.AddListener([&] { ++loaded; });
    // A scene with another name comes first and must neither raise the event nor end the wait. Of
    // the two loads that follow, the first removes the subscription, so the second goes unheard.
    LoadScene([](engine::Scene) {});
    engine::SceneManager::LoadScene("WaitedScene");
    engine::SceneManager::LoadScene("WaitedScene");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(logs().Count("OnSceneLoaded: WaitedScene"), 1);
}

// A panel 600 high inside a canvas, its rectangle resized as the results screen's content does.
TEST_F(SceneBehavioursTest, RectangleSizeChangesReachTheSceneEventTheCodeEventAndTheCentring) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("Panel");
    go->transform()->SetParent(canvas->transform(), false);
    // The size, position and listeners must be in place before Awake records the rectangle and
    // OnEnable moves it.
    go->SetActive(false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {300, 600};
    rect->anchoredPosition = {25, 0};
    auto* events = go->AddComponent<RectTransformEvents>();
    auto* centring = go->AddComponent<RectTransformAnimateToCenter>();
    std::vector<std::string> heard;
    events->_onRectTransformDimensionsChange.AddListener([&] { heard.push_back("scene"); });
    // The label also checks the argument: any rectangle but the panel's own would be recorded as
    // "other" and fail the comparison below.
    events->OnDimensionsChange.Add([&](engine::RectTransform* r) { heard.push_back(r == rect ? "code" : "other"); });
    go->SetActive(true);

    // Enabled: held down by half its height.
    EXPECT_EQ(centring->_oldHeight, 600);
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(25, 300));
    EXPECT_EQ(centring->_animateInto, engine::Vector2(25, 0));
    EXPECT_EQ(centring->_oldSizeDelta, engine::Vector2(300, 600));

    // Shrunk by 200: moved by half the height lost.
    rect->sizeDelta = {300, 400};
    StepFrame();
    // Exactly one pair shows that activation raised nothing and that the scene event comes before
    // the code event.
    EXPECT_EQ(heard, (std::vector<std::string>{"scene", "code"}));
    EXPECT_EQ(centring->_oldSizeDelta, engine::Vector2(300, 400));
    EXPECT_EQ(centring->_oldHeight, 600);
    // Half of 600 - 400 is 100, counted from the height at enabling, which is why _oldHeight must
    // still be 600.
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(25, 100));

    // Disabled, a change enables it again, and its enabling holds it down by the new half height.
    centring->SetEnabled(false);
    rect->sizeDelta = {300, 500};
    StepFrame();
    EXPECT_TRUE(centring->enabled());
    EXPECT_EQ(centring->_oldHeight, 500);
    // The size handler first sets y to (600 - 500) / 2 = 50, then enables the component, and
    // OnEnable replaces that with 500 / 2 = 250.
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(25, 250));
    EXPECT_FALSE(centring->_isAnimating);
}

// The late on-enable event comes at the next frame only, and not from a component gone by then;
// the damageable reference passes damage on to what it holds; the time counter logs once.
TEST_F(SceneBehavioursTest, LateEnableEventDamagePassOnAndTheTimeCounter) {
    auto* events = engine::GameObject::Create("Events")->AddComponent<EventsOnEnable>();
    int raised = 0;
    // The component was enabled when it was added, before this listener existed, so the count
    // starts at 0 and shows the late event alone.
    events->_onEnabled.AddListener([&] { ++raised; });
    events->WaitFrameInvoke();
    EXPECT_EQ(raised, 0);
    StepFrame();
    EXPECT_EQ(raised, 1);
    events->WaitFrameInvoke();
    // The object goes while the wait is pending, so the handle comes up empty and the count stays
    // at 1.
    engine::Object::DestroyImmediate(events->gameObject());
    StepFrames(2);
    EXPECT_EQ(raised, 1);

    struct Target : engine::Behaviour, Tolvern::IDamageable {
        float taken = 0;
        void DoDamage(Tolvern::ICharacter*, float damage) override { taken += damage; }
    };
    auto* target = engine::GameObject::Create("Target")->AddComponent<Target>();
    _IDamageable reference;
    reference.DoDamage(nullptr, 5);  // holds nothing: nowhere to go
    reference.SetSerialized(target);
    // Calling through the interface shows that the reference can itself be passed wherever a
    // damageable is expected.
    Tolvern::IDamageable& damageable = reference;
    damageable.DoDamage(nullptr, 3);
    EXPECT_EQ(target->taken, 3);

    {
        auto counter = TimeCounter::New("warm-up");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The destructor calls Dispose again at the closing brace; the single log line counted
        // below shows that the second call does nothing.
        counter.Dispose();
    }
    ASSERT_EQ(logs().Count(" mls"), 1);
    EXPECT_TRUE(logs().Contains("warm-up "));
}

}  // namespace
}  // namespace Common
