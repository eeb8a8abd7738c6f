#pragma once
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

namespace Tolvern {

// The tank gauge: fills with the tank's percent.
class TurretJarRender : public engine::Behaviour {
public:
    engine::Renderer* _renderer = nullptr;  // template value
    static inline const int kFillId = engine::Shader::PropertyToID("_Fill");

    void ResetRender(float percent);
};

}  // namespace Tolvern
