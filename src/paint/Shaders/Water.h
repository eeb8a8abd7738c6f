#pragma once
// The level's water surface and its optional glass surface. Both change their shared
// materials, so every surface drawn with the same material changes with them.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Tolvern {

class Level;

class Water : public engine::Behaviour {
public:
    // --- scene values
    engine::MeshRenderer* _meshRenderer = nullptr;
    engine::MeshRenderer* _glassRenderer = nullptr;  // may be absent

    static inline const int _textureProp = engine::Shader::PropertyToID("_WaterShadowTex");
    static inline const int _deepColorProp = engine::Shader::PropertyToID("_DeepColor");
    static inline const int _highColorProp = engine::Shader::PropertyToID("_HighColor");

    // The water whose creation ran last; null once it is gone. Online play colours it.
    static Water* Current() { return _current.Get(); }
    static void Current(Water* water) { _current = water; }

    void SetGlassRenderer(engine::MeshRenderer* renderer) { _glassRenderer = renderer; }
    // tiling = (scale x, scale y, offset x, offset y) of the shadow texture.
    void SetShadow(engine::Texture* texture, engine::Vector4 tiling);
    void SetColor(engine::Color deep, engine::Color high);
    // The palette's default pair in the tutorial, a random pair otherwise.
    void SetRandColor(bool isTutorial);

protected:
    void Awake() override { _current = this; }

private:
    static inline engine::Handle<Water> _current;
};

// Gives the level's water its glass, shadow and a random colour pair when enabled.
class SetupWater : public engine::Behaviour {
public:
    Water* _water = nullptr;
    Level* _currentLevel = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
