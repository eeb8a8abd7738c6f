#include "core/Startup/ShaderVariantsWarmUp.h"

#include "engine/render/ShaderVariantCollection.h"
#include "engine/tasks/Awaitables.h"

namespace Tolvern {

engine::Task<void> ShaderVariantsWarmUp::WarmUpAll(std::function<void(const std::string&, float)> updateProgress) {
    updateProgress("Load Shaders...", 0);
    // The list is the scene's; a copy keeps the loop safe if the component goes meanwhile.
    auto collections = _shaderVariants;
    int n = static_cast<int>(collections.size());
    for (int i = 0; i < n; ++i) {
        if (!collections[i]->isWarmedUp()) collections[i]->WarmUp();
        updateProgress("Load Shaders...", static_cast<float>(i) / static_cast<float>(n) * 100.0f);
        co_await engine::Delay(500);
    }
}

}  // namespace Tolvern
