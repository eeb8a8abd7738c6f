/*
 * Gathers a map's points and paintables and manages the paintables' textures. ActivateLevel
 * collects once through Init, caches every paintable, then creates textures step by step;
 * DeactivateLevel releases them the same way and then raises the unload event. The texture loops
 * exist both as awaitable tasks and as frame routines over the same list. A shared handle tracks
 * the current level, set on Awake or by SetCurrent.
 */
#include "match/Level.h"

#include <string>

#include "core/Async/Async.h"
#include "core/CustomExtentions.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/scene/Handle.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "match/BasePoint.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/TowerTeleportPoint.h"
#include "match/TurretPoint.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

namespace {
engine::Handle<Level> s_current;
}

Level* Level::Current() {
    return s_current.Get();
}
void Level::SetCurrent(Level* level) {
    s_current = level;
}

void Level::Awake() {
    s_current = this;
}

// The integer range leaves out its upper bound, so three colours give index 0 to 2. An empty list
// throws before any index is drawn.
engine::Color Level::BorderColor() {
    if (_borderColor.empty()) throw engine::IndexOutOfRangeException();
    return _borderColor[engine::Random::Range(0, static_cast<int>(_borderColor.size()))];
}

// The flag makes later calls return at once; a second pass would append every teleport point to
// its team's list again.
void Level::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    CustomExtentions::FindObjects(transform(), _paintableObjects);
    CustomExtentions::FindObjects(transform(), _spawnPoints);
    CustomExtentions::FindObjects(transform(), _turretPoints);
    CustomExtentions::FindObjects(transform(), _towerPoints);
    CustomExtentions::FindObjects(transform(), _movePoints);
    CustomExtentions::FindObjects(transform(), _allTeleportPoints);
    // Indexing the map creates a team's list at its first point, so teams without teleport points
    // have no entry.
    for (TowerTeleportPoint* point : _allTeleportPoints) _teleportPoints[point->Team()].push_back(point);
    engine::Debug::Log("<color=lime><i>Towers " + std::to_string(_towerPoints.size()) + ", Turrets " +
                       std::to_string(_turretPoints.size()) + ", Spawns " + std::to_string(_spawnPoints.size()) +
                       ", MovePoints " + std::to_string(_movePoints.size()) + "</i></color>\t\n");
    for (PaintableObject* paintable : _paintableObjects) paintable->Init();
}

// Init does its work only the first time, but caching and texture creation run on every
// activation. All paintables are cached before the first wait.
engine::Task<> Level::ActivateLevel() {
    Init();
    for (PaintableObject* paintable : _paintableObjects) paintable->CacheObject();
    co_await CreateTexturesAsync();
}

// The unload event waits for the last release, so its listeners run when the textures have been
// let go.
engine::Task<> Level::DeactivateLevel() {
    co_await DestroyTexturesAsync();
    _onLevelUnload.Invoke();
}

// The list is re-read by index on every step: a paintable added while the loop waits is served.
engine::Task<> Level::CreateTexturesAsync() {
    for (size_t i = 0; i < _paintableObjects.size(); ++i) {
        _paintableObjects[i]->CreateTextures();
        co_await Common::Async::WaitFrame();
    }
}

// There is a wait after the last paintable too, so three paintables take three waits.
engine::Task<> Level::DestroyTexturesAsync() {
    for (size_t i = 0; i < _paintableObjects.size(); ++i) {
        _paintableObjects[i]->DestroyTextures();
        co_await Common::Async::WaitFrame();
    }
}

// Rereads the list size after each pause, as the task form does.
engine::IEnumerator Level::CreateTextures() {
    for (size_t i = 0; i < _paintableObjects.size(); ++i) {
        _paintableObjects[i]->CreateTextures();
        co_yield engine::WaitForEndOfFrame();
    }
}

engine::IEnumerator Level::DestroyTextures() {
    for (size_t i = 0; i < _paintableObjects.size(); ++i) {
        _paintableObjects[i]->DestroyTextures();
        co_yield engine::WaitForEndOfFrame();
    }
}

}  // namespace Tolvern
