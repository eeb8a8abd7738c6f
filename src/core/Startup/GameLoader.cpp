/*
 * Runs the start-up sequence as chained coroutines. InitializationComplete warms the shaders,
 * waits for the remote data, has LoadInitDB instantiate the database asset, and then hands over to
 * LoadComplete, which swaps in the main scene. Progress goes out through the static LoadingScreen
 * calls, which still work after the scene change because that overlay persists.
 */
#include "core/Startup/GameLoader.h"

#include "core/Startup/LoadingScreen.h"
#include "core/Startup/ShaderVariantsWarmUp.h"
#include "engine/log/Debug.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "platform/AppLovinManager.h"
#include "platform/QNSDKManager.h"
#include "saves/RemoteDataController.h"

namespace Tolvern {

namespace {

// Polled once per frame; false when the limit of game time passed first.
engine::Task<bool> WaitForAssetSystem() {
    // Readiness is tested before the limit, so a system that is already up costs no frame, and one
    // that reports in the very frame the limit is reached still counts as ready. Both callers
    // ignore the result and carry on.
    float waited = 0;
    while (!QNSDKManager::IsInitAA) {
        if (waited >= GameLoader::AssetSystemTimeoutSeconds) {
            engine::Debug::LogWarning(engine::Format(
                "GameLoader: the asset system did not report ready within {0} s; loading anyway",
                GameLoader::AssetSystemTimeoutSeconds));
            co_return false;
        }
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    co_return true;
}

}  // namespace

void GameLoader::Start() {
    engine::Application::targetFrameRate = 60;
    engine::Application::sleepTimeout = -1;
    if (AppLovinManager* ad = AppLovinManager::Ad) {
        ad->SetUserConsent(true);
        // The callback may come after this component is destroyed; the handle then yields null and
        // nothing is started.
        engine::Handle<GameLoader> self(this);
        ad->Initialize([self] {
            if (GameLoader* me = self.Get()) me->InitializationComplete().Forget();
        });
    }
    InitializationComplete().Forget();
}

engine::Task<void> GameLoader::InitializationComplete() {
    co_await _shadersLoader2->WarmUpAll(&LoadingScreen::UpdateInfo);
    co_await engine::WaitUntil([] { return Saves::RemoteDataController::IsRemoteDataSuccess; });
    co_await LoadInitDB();
    // The pauses on either side of the label keep it on screen for at least half a second before
    // the main scene's progress replaces it.
    co_await engine::Delay(500);
    LoadingScreen::UpdateInfo(kAttributionLabel, 0);
    co_await engine::Delay(500);
    LoadComplete().Forget();
}

engine::Task<void> GameLoader::LoadInitDB() {
    co_await WaitForAssetSystem();
    auto op = engine::Addressables::LoadAssetAsync("initDB");
    co_await *op;
    // The loaded asset is kept: only its copy goes into the game.
    if (!op->ResultTemplate()) throw engine::ArgumentException("The Object you want to instantiate is null.");
    // The copy's InitDB component indexes the loot database, and this step is awaited before the
    // main scene starts to load.
    engine::Instantiate(op->ResultTemplate());
    engine::Debug::Log("initDB数据加载成功");
}

engine::Task<void> GameLoader::LoadComplete() {
    if (_testDontLoad) co_return;
    // Returns at once when the wait in LoadInitDB ended in success; otherwise it can take a second
    // full limit, so up to 2 x 15 = 30 s in all by default.
    co_await WaitForAssetSystem();
    auto op = engine::Addressables::LoadSceneAsync("Bootstrap", engine::LoadSceneMode::Single, false, 100);
    while (!op->IsDone()) {
        // Percent is a fraction: 0.42 is shown as "Bootstrap... 42%".
        LoadingScreen::UpdateInfo("Bootstrap...", op->GetDownloadStatus().Percent * 100.0f);
        co_await engine::NextFrame();
    }
    if (op->Status() != engine::AsyncOperationStatus::Succeeded) {
        engine::Debug::LogError("切换到场景Bootstrap失败");
        co_return;
    }
    // From here the loader scene, and this component with it, is gone: only statics are used.
    co_await op->Result().ActivateAsync();
    engine::Debug::Log("切换到场景Bootstrap成功");
    LoadingScreen::UpdateInfo("Bootstrap...", 95);
    // Gives the new scene one frame under the overlay before it is hidden.
    co_await engine::NextFrame();
    LoadingScreen::Hide();
    engine::Debug::Log("Before wait");
}

}  // namespace Tolvern
