#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class ShaderVariantCollection;
}

namespace Tolvern {

// Warms the shader variant collections one per step, reporting progress on the way.
class ShaderVariantsWarmUp : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::ShaderVariantCollection>> _shaderVariants;

    // "Load Shaders..." with 0, then after collection i with i / n x 100 and a pause of 500 ms
    // of game time: the progress never reads 100. Collections already warm are not warmed again.
    engine::Task<void> WarmUpAll(std::function<void(const std::string&, float)> updateProgress);
};

}  // namespace Tolvern
