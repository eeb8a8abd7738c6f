#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class ShadersLoader;
class ShaderVariantsWarmUp;

// The loader scene's start-up chain: shaders, the cloud copy of the preferences, the asset
// system, the loot database, then the main scene "Bootstrap" in place of the loader. The chain
// runs as tasks that outlive the loader scene.
//
// Unlike the cloud wait (bounded by the remote data controller itself), the asset system's
// two waits had no limit: a channel whose login never succeeds left the loading screen up for
// good. Each now gives up after AssetSystemTimeoutSeconds of game time, logs a warning and
// carries on; the loads that follow then succeed or fail on their own.
class GameLoader : public engine::Behaviour {
public:
    ShadersLoader* _shadersLoader = nullptr;  // not used by the chain
    ShaderVariantsWarmUp* _shadersLoader2 = nullptr;
    // Stops the chain before the main scene is loaded.
    bool _testDontLoad = false;

    static constexpr float kDefaultAssetSystemTimeoutSeconds = 15.0f;
    static inline float AssetSystemTimeoutSeconds = kDefaultAssetSystemTimeoutSeconds;
    // The label of the attribution step (shown with 0 %).
    static constexpr const char* kAttributionLabel = "Powered by Tolvern";

    engine::Task<void> InitializationComplete();
    engine::Task<void> LoadInitDB();
    engine::Task<void> LoadComplete();

protected:
    void Start() override;
};

}  // namespace Tolvern
