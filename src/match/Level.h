#pragma once
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Task.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Tolvern {

class PaintableObject;
class PlayerPoint;

// The root of a level scene: what the match needs to know of the map, and the paintables and
// spawn points placed under it, collected on first activation. Render textures of the
// paintables are made and released one paintable per frame so no frame takes them all.
class Level : public engine::Behaviour {
public:
    // --- scene values
    std::vector<engine::Color> _borderColor;  // at least one entry
    engine::MeshRenderer* _glassRenderer = nullptr;
    engine::Vector4 _shadowTiling{1, 1, 0, 0};  // scale x, y, offset x, y
    engine::Texture* _shadowTexture = nullptr;
    engine::SceneEvent<> _onLevelUnload;

    // The level created last; null once its object is gone.
    static Level* Current();
    static void SetCurrent(Level* level);

    // One of the border colours, drawn anew on each read; throws when the level has none.
    virtual engine::Color BorderColor();
    // Collects the paintables and spawn points once, then initialises the paintables.
    virtual void Init();

    // Init, announce every paintable, then give them textures one per frame.
    engine::Task<> ActivateLevel();
    // Releases the textures one per frame, then raises _onLevelUnload.
    engine::Task<> DeactivateLevel();
    engine::Task<> CreateTexturesAsync();
    engine::Task<> DestroyTexturesAsync();
    // Frame-routine forms, pausing until the end of each frame.
    engine::IEnumerator CreateTextures();
    engine::IEnumerator DestroyTextures();

    engine::MeshRenderer* GlassRenderer() const { return _glassRenderer; }
    engine::Vector4 ShadowTiling() const { return _shadowTiling; }
    engine::Texture* ShadowTexture() const { return _shadowTexture; }
    const std::vector<PlayerPoint*>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<PaintableObject*>& PaintableObjects() const { return _paintableObjects; }

protected:
    void Awake() override;

    std::vector<PlayerPoint*> _spawnPoints;
    std::vector<PaintableObject*> _paintableObjects;
    bool _isInitialized = false;
};

}  // namespace Tolvern
