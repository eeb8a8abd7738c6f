#pragma once
// Feeds a wobbling-liquid material with its object's position, the renderer's height and the
// wobble amounts the subclass computes each frame (the tower's paint animator is one).
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class Liquid : public engine::Behaviour {
public:
    Liquid()
        : _positionProp("_Position"),
          _boundsProp("_BoundHeight"),
          _wobbleXProp("_WobbleAmountX"),
          _wobbleZProp("_WobbleAmountZ") {}

    // Writes position, bounds height and wobble amounts into the renderer's material instance.
    virtual void UpdateProps();

    float WobbleAmountX() const { return _wobbleAmountX; }
    float WobbleAmountZ() const { return _wobbleAmountZ; }

protected:
    // Caches the renderer and transform, wobble at rest; subclasses extend it.
    void Start() override;

    std::string _positionProp;
    std::string _boundsProp;
    std::string _wobbleXProp;
    std::string _wobbleZProp;
    float _wobbleAmountX = 0;
    float _wobbleAmountZ = 0;
    engine::Renderer* _meshRenderer = nullptr;
    engine::Transform* _transform = nullptr;
};

}  // namespace Tolvern
