#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/Team.h"

#include "engine/events/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Task.h"

namespace engine {
class MeshRenderer;
class NavMeshData;
class Texture;
}  // namespace engine

namespace Tolvern {

class BasePoint;
class MovePoint;
class PaintableObject;
class PlayerPoint;
class TowerTeleportPoint;
class TurretPoint;

// A camera pose of the level fly-over, with the seconds of the leg that ends at it.
struct LevelPresentPoint {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float moveDuration = 0;

    engine::Vector3 Position() const { return position; }
    engine::Quaternion Rotation() const { return rotation; }
    float MoveDuration() const { return moveDuration; }
};

// The root of a level scene: what the match needs to know of the map, and the paintables and
// spawn points placed under it, collected on first activation. Render textures of the
// paintables are made and released one paintable per frame so no frame takes them all.
class Level : public engine::Behaviour {
public:
    // --- scene values
    int _teamCount = 4;
    int _charactersPerTeam = 5;
    int _levelDuration = 120;  // seconds
    std::shared_ptr<engine::NavMeshData> _navMesh;
    std::vector<engine::Color> _borderColor;  // at least one entry
    std::vector<LevelPresentPoint> _presentPoints;
    engine::MeshRenderer* _glassRenderer = nullptr;
    engine::Vector4 _shadowTiling{1, 1, 0, 0};  // scale x, y, offset x, y
    engine::Texture* _shadowTexture = nullptr;
    engine::SceneEvent<> _onPlayLevel;
    int _levelNumber = 0;
    engine::SceneEvent<> _onLevelLoad;
    engine::SceneEvent<> _onLevelUnload;

    // The level created last; null once its object is gone.
    static Level* Current();
    static void SetCurrent(Level* level);

    // One of the border colours, drawn anew on each read; throws when the level has none.
    virtual engine::Color BorderColor();
    // Collects the points and paintables once, then initialises the paintables.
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

    // Raised by the starters once the map is enabled.
    void OnLoadEventInvoke() { _onLevelLoad.Invoke(); }
    void PlayLevel() { _onPlayLevel.Invoke(); }

    int LevelNumber() const { return _levelNumber; }
    int TeamCount() const { return _teamCount; }
    int CharactersPerTeam() const { return _charactersPerTeam; }
    int LevelDuration() const { return _levelDuration; }
    const std::vector<LevelPresentPoint>& PresentPoints() const { return _presentPoints; }
    const std::shared_ptr<engine::NavMeshData>& NavMeshData() const { return _navMesh; }
    const std::vector<TurretPoint*>& TurretPoints() const { return _turretPoints; }
    const std::vector<BasePoint*>& TowerPoints() const { return _towerPoints; }
    const std::vector<MovePoint*>& MovePoints() const { return _movePoints; }
    const std::map<Team, std::vector<TowerTeleportPoint*>>& TeleportPoints() const { return _teleportPoints; }
    engine::MeshRenderer* GlassRenderer() const { return _glassRenderer; }
    engine::Vector4 ShadowTiling() const { return _shadowTiling; }
    engine::Texture* ShadowTexture() const { return _shadowTexture; }
    const std::vector<PlayerPoint*>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<PaintableObject*>& PaintableObjects() const { return _paintableObjects; }

protected:
    void Awake() override;

    std::vector<PlayerPoint*> _spawnPoints;
    std::vector<TurretPoint*> _turretPoints;
    std::vector<BasePoint*> _towerPoints;
    std::vector<MovePoint*> _movePoints;
    std::vector<TowerTeleportPoint*> _allTeleportPoints;
    std::map<Team, std::vector<TowerTeleportPoint*>> _teleportPoints;
    std::vector<PaintableObject*> _paintableObjects;
    bool _isInitialized = false;
};

}  // namespace Tolvern
