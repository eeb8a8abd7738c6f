/*
 * Runs scene loads, unloads and template copies on a real scene runtime and compares the callbacks
 * they cause, in exact order, with an expected list. Test behaviours and the two scene event
 * handlers append to one shared log, so a single comparison also fixes the order between object
 * callbacks and scene events. The base fixture registers two small scenes, and the derived one
 * adds a template. Tests clear the log once their own preparation is done, then step frames
 * wherever Starts, Updates or end-of-frame operations are needed.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Global because the behaviours are created inside scene builders, with no link to the fixture.
// SetUp empties it so entries don't carry over between tests.
std::vector<std::string> events;

// Has no per-frame callbacks, so once its Start has run, further frames add nothing to the log
// until it is destroyed.
class Noting : public Behaviour {
public:
    void Awake() override { events.push_back(gameObject()->name() + ".Awake"); }
    void Start() override { events.push_back(gameObject()->name() + ".Start"); }
    void OnDestroy() override { events.push_back(gameObject()->name() + ".OnDestroy"); }
};

// Holds a raw pointer into its own hierarchy, to show whether a copy refers to its own child or to
// the source's.
class Linked : public Behaviour {
public:
    Transform* target = nullptr;
};

class Scenes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        tokens.push_back(SceneManager::sceneLoaded.Add(
            [](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); }));
        tokens.push_back(
            SceneManager::sceneUnloaded.Add([](Scene s) { events.push_back("unloaded " + s.name()); }));
        // The builder can ignore its Scene argument: objects created during a build join the scene
        // being built. They stay dormant until the build ends, so AddComponent does not run Awake
        // here.
        SceneManager::RegisterScene("A", [](Scene) { GameObject::Create("a")->AddComponent<Noting>(); });
        SceneManager::RegisterScene("B", [](Scene) { GameObject::Create("b")->AddComponent<Noting>(); });
    }
    std::vector<EventToken> tokens;
};

// A load asked for by game code inside a frame waits for the end of that frame: the caller
// and the rest of the frame run on the old scene.
class Switcher : public Behaviour {
public:
    void Update() override {
        events.push_back(gameObject()->name() + ".Update");
        // One request is enough. The flag also lets a test add an instance that only logs, by
        // setting it beforehand.
        if (asked) return;
        asked = true;
        SceneManager::LoadScene("B");
        events.push_back(gameObject()->name() + ".after load, " + (gameObject()->IsDestroyed() ? "gone" : "alive"));
    }
    void LateUpdate() override { events.push_back(gameObject()->name() + ".LateUpdate"); }
    void OnDestroy() override { events.push_back(gameObject()->name() + ".OnDestroy"); }
    bool asked = false;
};

TEST_F(Scenes, LoadInsideAFrameWaitsForTheEndOfTheFrame) {
    SceneManager::RegisterScene("S", [](Scene) {
        GameObject::Create("s")->AddComponent<Switcher>();
        // Already marked as asked, so it requests nothing. Its Update entry shows that the rest of
        // the pass still runs after the first object's request.
        GameObject::Create("t")->AddComponent<Switcher>()->asked = true;
    });
    SceneManager::LoadScene("S");
    events.clear();
    StepFrame();
    // Both updates and both late updates come before the first OnDestroy. The new object wakes at
    // the end of this frame, after its start flush, so b.Start is left for the next one.
    EXPECT_EQ(events, (std::vector<std::string>{"s.Update", "s.after load, alive", "t.Update", "s.LateUpdate",
                                                "t.LateUpdate", "s.OnDestroy", "t.OnDestroy", "unloaded S",
                                                "b.Awake", "loaded B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    events.clear();
    StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"b.Start"}));
}

// Asked for by an Awake during a load (outside the frame loop), the next load waits for the one
// in progress: every object of the first scene wakes, and the loaded events come in order.
class LoadsOnAwake : public Behaviour {
public:
    void Awake() override {
        events.push_back(gameObject()->name() + ".Awake");
        SceneManager::LoadScene("B");
    }
};

TEST_F(Scenes, LoadAskedForDuringALoadFollowsIt) {
    SceneManager::RegisterScene("L", [](Scene) {
        GameObject::Create("first")->AddComponent<LoadsOnAwake>();
        GameObject::Create("second")->AddComponent<Noting>();
    });
    Scene b = SceneManager::LoadScene("L");
    // The first object has no OnDestroy entry because LoadsOnAwake doesn't log that callback, not
    // because it survived.
    EXPECT_EQ(events, (std::vector<std::string>{"first.Awake", "second.Awake", "loaded L", "second.OnDestroy",
                                                "unloaded L", "b.Awake", "loaded B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_FALSE(b.isLoaded());  // L itself, unloaded again by B
}

TEST_F(Scenes, SingleLoadReplacesAdditiveKeepsAndStartsFollowTheLoadedEvent) {
    SceneManager::LoadScene("A");
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "loaded A"}));
    StepFrame();
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    events.clear();
    SceneManager::LoadScene("B");
    // Loading B while a B is already loaded replaces it: the old b is destroyed and a new one
    // wakes. The old b gets OnDestroy without ever having had Start, since only Awake is required
    // for that.
    EXPECT_EQ(events, (std::vector<std::string>{"a.OnDestroy", "unloaded A", "b.OnDestroy", "unloaded B",
                                                "b.Awake", "loaded B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, PersistentObjectsSurviveLoadsAndAreFound) {
    SceneManager::LoadScene("A");
    // Created outside a build, so both objects start in the active scene, A, and would be
    // destroyed with it if they weren't moved.
    auto* keeper = GameObject::Create("keeper");
    auto* kid = GameObject::Create("kid");
    kid->transform()->SetParent(keeper->transform());
    Object::DontDestroyOnLoad(kid);  // moves the whole root
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    SceneManager::LoadScene("B");
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_EQ(GameObject::Find("kid"), kid);
    auto all = FindObjectsOfType<GameObject>();
    ASSERT_EQ(all.size(), 3u);  // keeper, kid, b in id order
    EXPECT_EQ(all[0], keeper);
    EXPECT_EQ(all[2]->name(), "b");
}

TEST_F(Scenes, AsyncLoadAdvancesAtEndOfFrameAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("A");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        StepFrame();
        progress.push_back(op->progress());
    }
    // Compared exactly, with no tolerance. The third and fourth frames show the load holding at
    // 0.9 while activation is refused.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    StepFrame();
    EXPECT_TRUE(op->isDone() && completed);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

// Awaited straight from the call that started it, the operation itself is awaited (it cannot be
// copied), so the task resumes when the load is done.
TEST_F(Scenes, ATaskAwaitingALoadResumesWhenItIsDone) {
    static_assert(!std::is_copy_constructible_v<AsyncOperation>);
    long long resumedAt = -1;
    // The closure is kept in a named variable because the coroutine reads its captures through it
    // after suspending; a temporary closure would be gone by then.
    auto body = [&]() -> Task<> {
        co_await *SceneManager::LoadSceneAsync("A");
        resumedAt = Time::frameCount();
    };
    auto task = body();
    StepFrames(4);
    // Progress goes 0.5, 0.9, done over three frame ends, so the task resumes in frame 3 although
    // four frames are stepped.
    EXPECT_EQ(resumedAt, 3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsThenRaises) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    events.clear();
    auto op = SceneManager::UnloadSceneAsync("B");
    EXPECT_TRUE(events.empty());
    StepFrame();
    EXPECT_TRUE(op->isDone());
    // Neither object had started yet, so both Starts run early in this frame, even for the scene
    // about to be unloaded at its end.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "b.OnDestroy", "unloaded B"}));
    EXPECT_FALSE(SceneManager::GetSceneByName("B").IsValid());
}

TEST_F(Scenes, UnknownSceneLogsAndLoadsNothing) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope").IsValid());
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    // One log entry from each call. The async form returns null rather than a failed operation, so
    // callers must test the pointer before using it.
    EXPECT_EQ(logs().Count("Scene 'Nope' couldn't be loaded"), 2);
}

// --- templates

class Templating : public Scenes {
protected:
    void SetUp() override {
        Scenes::SetUp();
        Templates::Register("Turret", [] {
            auto* root = GameObject::Create("Turret");
            auto* barrel = GameObject::Create("Barrel");
            barrel->transform()->SetParent(root->transform());
            barrel->transform()->SetLocalPosition({0, 1, 0});
            root->AddComponent<Noting>();
            // Both objects come from the same run of the factory, so each run links its root to
            // its own barrel.
            root->AddComponent<Linked>()->target = barrel->transform();
            root->transform()->SetLocalPosition({1, 0, 0});
            return root;
        });
    }
};

TEST_F(Templating, CopiesAreFreshNamedClonesUnderTheParent) {
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    auto* a = Instantiate(Template("Turret"), holder->transform());
    EXPECT_EQ(events, (std::vector<std::string>{"Turret(Clone).Awake"}));  // inside the call
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Turret(Clone)");
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    // The holder is at x = 10, and the local x stays 1. Had the world position been kept instead,
    // it would be 1 - 10 = -9.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 0, 0));      // the template's local pose
    auto* b = Instantiate(a, Vector3(0, 0, 5), Quaternion::identity);  // a live object: built again
    EXPECT_EQ(b->name(), "Turret(Clone)(Clone)");
    EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(b->GetComponent<Linked>()->target, b->transform()->GetChild(0));
    EXPECT_NE(b->GetComponent<Linked>()->target, a->transform()->GetChild(0));
    EXPECT_EQ(Instantiate(Template("Missing")), nullptr);
}

TEST_F(Templating, CopiesMadeWhileBuildingASceneBelongToThatScene) {
    // A stays the active scene during the additive load, so the copy would land in A if the build
    // target were not used.
    SceneManager::LoadScene("A");
    SceneManager::RegisterScene("Level", [](Scene) { Instantiate(Template("Turret")); });
    events.clear();
    Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    GameObject* copy = GameObject::Find("Turret(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene(), level);
    // The copy's build is nested in the scene's, so its activation is left to the outer build and
    // Awake runs once.
    EXPECT_EQ(events, (std::vector<std::string>{"Turret(Clone).Awake", "loaded Level"}));  // one batch
    SceneManager::UnloadScene(level);
    EXPECT_EQ(GameObject::Find("Turret(Clone)"), nullptr);
}

TEST_F(Templating, InactiveTemplateRootDefersAwake) {
    Templates::Register("Pooled", [] {
        auto* root = GameObject::Create("Pooled");
        root->SetActive(false);
        root->AddComponent<Noting>();
        return root;
    });
    auto* g = Instantiate(Template("Pooled"));
    // An object that is itself inactive is skipped by the activation pass at the end of the build,
    // so its Awake waits for the first SetActive(true).
    EXPECT_TRUE(events.empty());
    g->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Pooled(Clone).Awake"}));
}

}  // namespace
