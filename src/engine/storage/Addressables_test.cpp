/*
 * Checks the timing and results of addressable operations by stepping whole frames. The fixture
 * registers one scene, one template and one data asset, and the tests start operations on them,
 * step frames and compare status, results and the objects found in the scene. One test drives a
 * deferred scene load from a coroutine, so it covers awaiting both the operation and its
 * activation.
 */
#include "engine/storage/Addressables.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/tasks/Task.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class AddressablesTest : public testing::EngineTest {
protected:
    // The base setup runs first, and the registrations are then made for each test.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("AddrScene", [](Scene) { GameObject::Create("AddrRoot"); });
        Templates::Register("AddrPrefab", [] { return GameObject::Create("AddrPrefab"); });
        Addressables::RegisterAsset("AddrData", [] { return std::make_unique<ScriptableObject>("AddrData"); });
    }
};

// Every kind of operation stays pending through the frame it was started in, started inside a
// frame or between frames, and an unknown address fails with a log line one frame later.
TEST_F(AddressablesTest, OperationsFinishNoEarlierThanTheNextEndOfFrame) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AddressableOperation>()> start;
        AsyncOperationStatus status;
    };
    std::vector<Case> cases = {
        {"initialise", [] { return Addressables::InitializeAsync(); }, AsyncOperationStatus::Succeeded},
        {"template", [] { return Addressables::LoadAssetAsync("AddrPrefab"); }, AsyncOperationStatus::Succeeded},
        {"data asset", [] { return Addressables::LoadAssetAsync("AddrData"); }, AsyncOperationStatus::Succeeded},
        {"unknown asset", [] { return Addressables::LoadAssetAsync("NoSuchAsset"); }, AsyncOperationStatus::Failed},
        {"unknown scene", [] { return Addressables::LoadSceneAsync("NoSuchScene"); }, AsyncOperationStatus::Failed},
    };
    std::shared_ptr<AddressableOperation> op;
    // Non-null asks the phase callback to start one operation. The callback clears it, so the
    // second StepFrame of a case does not start another.
    const Case* starting = nullptr;
    // Starting from a phase callback places the start inside a running frame, whose end-of-frame
    // step must then skip the operation because its start frame equals the current one.
    AddPhaseCallback(FramePhase::Canvas, [&] {
        if (starting) op = starting->start();
        starting = nullptr;
    });
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        op = nullptr;
        starting = &c;
        StepFrame();
        ASSERT_TRUE(op);
        EXPECT_FALSE(op->IsDone());
        // The second frame is the first one allowed to advance the operation; with no simulated
        // download, all these cases finish in that single step.
        StepFrame();
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(op->Status(), c.status);
        if (c.status == AsyncOperationStatus::Failed) {
            EXPECT_TRUE(logs().Contains("No Location found for Key=" + op->address()));
            EXPECT_FALSE(op->OperationException().empty());
        }
        Engine::Reset();
    }
}

// Both data loads are pending together: the first to advance builds the object and the second
// finds it in the cache, hence the equal pointers.
TEST_F(AddressablesTest, AssetsResolveToTheirTemplateOrTheOneKeptDataAsset) {
    auto prefab = Addressables::LoadAssetAsync("AddrPrefab");
    auto data1 = Addressables::LoadAssetAsync("AddrData");
    auto data2 = Addressables::LoadAssetAsync("AddrData");
    StepFrames(2);
    EXPECT_EQ(prefab->ResultTemplate().name(), "AddrPrefab");
    EXPECT_EQ(prefab->ResultObject(), nullptr);
    ASSERT_NE(data1->ResultObject(), nullptr);
    EXPECT_EQ(data1->ResultObject(), data2->ResultObject());
    EXPECT_EQ(data1->ResultObject()->name(), "AddrData");
}

TEST_F(AddressablesTest, SimulatedDownloadReportsItsShareBeforeTheLoad) {
    Addressables::SetSimulatedDownloadFrames("AddrPrefab", 4);
    auto op = Addressables::LoadAssetAsync("AddrPrefab");
    std::vector<float> seen;
    // The cap of 20 readings ends the loop if the operation never finishes, so the test fails
    // instead of hanging.
    while (!op->IsDone() && seen.size() < 20) {
        seen.push_back(op->GetDownloadStatus().Percent);
        StepFrame();
    }
    // The first reading is taken before any step, and each of four frames then adds a quarter. The
    // reading of 1 still comes from a pending operation, because the fourth step only ends the
    // download and the load happens in the fifth.
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    // Without a simulated download the share reads 1 from the first poll.
    auto quick = Addressables::LoadAssetAsync("AddrData");
    // No frame is stepped in between: a download of zero frames counts as complete from the start.
    EXPECT_FLOAT_EQ(quick->GetDownloadStatus().Percent, 1);
}

// Takes the shared pointer by value, so the coroutine frame keeps the operation alive across both
// suspensions. The steps vector is only pointed to and must outlive the coroutine.
Task<void> LoadDeferred(std::shared_ptr<SceneOperation> op, std::vector<std::string>* steps) {
    co_await *op;
    steps->push_back(op->Status() == AsyncOperationStatus::Succeeded ? "loaded" : "failed");
    // The operation has succeeded, yet its scene must still be invalid, because activation has not
    // been allowed.
    steps->push_back(op->Result().scene().IsValid() ? "active too early" : "not active");
    // ActivateAsync allows the activation and the coroutine sleeps until the load reports done;
    // only then does the instance give a scene with a name.
    co_await op->Result().ActivateAsync();
    steps->push_back(op->Result().scene().name());
}

TEST_F(AddressablesTest, DeferredSceneLoadWaitsForActivationAndSingleModeReplacesTheScene) {
    LoadScene([](Scene) { GameObject::Create("OldRoot"); });
    auto op = Addressables::LoadSceneAsync("AddrScene", LoadSceneMode::Single, false, 100);
    EXPECT_EQ(op->priority(), 100);
    std::vector<std::string> steps;
    LoadDeferred(op, &steps).Forget();
    StepFrames(3);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "loaded");
    EXPECT_EQ(steps[1], "not active");
    // Loading in single mode must not remove the old scene before the new one activates.
    EXPECT_NE(GameObject::Find("OldRoot"), nullptr);
    // The test body never asks for activation; the coroutine did so when it resumed, and these
    // frames carry it out.
    StepFrames(3);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2], "AddrScene");
    EXPECT_EQ(GameObject::Find("OldRoot"), nullptr);
    EXPECT_NE(GameObject::Find("AddrRoot"), nullptr);
}

TEST_F(AddressablesTest, AdditiveLoadActivatesOnLoadAndUnloadRemovesIt) {
    LoadScene([](Scene) { GameObject::Create("Main"); });
    auto load = Addressables::LoadSceneAsync("AddrScene", LoadSceneMode::Additive, true, 100);
    // Bounded to 10 frames, with the assertion after it catching a load that never completes.
    for (int i = 0; i < 10 && !load->IsDone(); ++i) StepFrame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Result().scene().isLoaded());
    EXPECT_NE(GameObject::Find("Main"), nullptr);
    EXPECT_NE(GameObject::Find("AddrRoot"), nullptr);
    // The load operation is still held here, so its instance can still name the scene to unload.
    auto unload = Addressables::UnloadSceneAsync(load->Result());
    for (int i = 0; i < 10 && !unload->IsDone(); ++i) StepFrame();
    EXPECT_EQ(unload->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(GameObject::Find("AddrRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Main"), nullptr);
}

}  // namespace
}  // namespace engine
