#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace Tolvern {

// A particle ring whose shape radius follows the value given to it.
class PoisonParticle : public engine::Behaviour {
public:
    // --- scene values
    engine::ParticleSystem* _particle = nullptr;
    float _scale = 1;

    // Shape radius = thickness × radius / scale + radius.
    void SetRadius(float radius);

protected:
    void Awake() override;

private:
    engine::ParticleSystem* _shapeModule = nullptr;
};

}  // namespace Tolvern
