#include "core/Common/SceneBehaviours.h"

#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace Common {
namespace {

class SceneBehavioursTest : public engine::testing::EngineTest {};

TEST_F(SceneBehavioursTest, QualityFollowsTheMemoryThreshold) {
    const std::pair<int, const char*> cases[] = {{2099, "Low"}, {2100, "Medium"}, {512, "Low"}};
    for (auto [memory, level] : cases) {
        engine::SystemInfo::systemMemorySize = memory;
        engine::GameObject::Create("Q")->AddComponent<QualityLevelSetter>();
        EXPECT_EQ(engine::QualitySettings::names[engine::QualitySettings::GetQualityLevel()], level) << memory;
    }
    engine::QualitySettings::names = {"Only"};
    engine::GameObject::Create("Q")->AddComponent<QualityLevelSetter>();
    EXPECT_TRUE(logs().Contains("QualityLevelSetter: the project has no quality level"));
}

TEST_F(SceneBehavioursTest, SpawnerPlacesCopiesRoundItsCentreFacingOut) {
    engine::Templates::Register("SpawnTestRing", [] { return engine::GameObject::Create("Ring"); });
    for (int count : {4, 0}) {
        auto* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<Spawner360>();
        spawner->_count = count;
        spawner->_offsetFromCenter = 2;
        spawner->_prefab = engine::Template("SpawnTestRing");
        std::vector<engine::GameObject*> spawned;
        spawner->_onSpawned.AddListener([&](engine::GameObject* g) { spawned.push_back(g); });
        go->SetActive(true);
        ASSERT_EQ(spawned.size(), static_cast<size_t>(count));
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
    StepFrames(6, 1.0 / 60);  // t = 0.1
    EXPECT_NEAR(bob->transform()->localPosition().y, 2, 1e-3f);
    StepFrames(6, 1.0 / 60);  // t = 0.2
    EXPECT_NEAR(bob->transform()->localPosition().y, 0, 1e-3f);

    // The holder overrides a panel's time scale 0 at its next update.
    auto* holder = engine::GameObject::Create("Time")->AddComponent<TimeChanger>();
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
    timed->SetEnabled(false);
    timed->SetEnabled(true);
    int elapsed = 0;
    long long firstFrame = 0;
    timed->_onElapsed.AddListener([&] {
        if (elapsed++ == 0) firstFrame = engine::Time::frameCount();
    });
    StepFrames(130, 1.0 / 60);
    EXPECT_EQ(firstFrame, 61);  // the first frame with more than 1 s counted
    EXPECT_EQ(elapsed, 2);

    engine::SceneManager::RegisterScene("WaitedScene", [](engine::Scene) {});
    auto* wait = engine::GameObject::Create("Wait")->AddComponent<WaitForSceneToLoad>();
    engine::Object::DontDestroyOnLoad(wait->gameObject());
    wait->_sceneToWait = "WaitedScene";
    int loaded = 0;
    wait->_onSceneLoaded.AddListener([&] { ++loaded; });
    LoadScene([](engine::Scene) {});
    engine::SceneManager::LoadScene("WaitedScene");
    engine::SceneManager::LoadScene("WaitedScene");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(logs().Count("OnSceneLoaded: WaitedScene"), 1);
}

}  // namespace
}  // namespace Common
