/*
 * Arming forgets the pool and listens for a scene load; the first load drops that listener and
 * builds the pool from the template. Enabling and engine resets both go through Arm, and the two
 * tokens record which registrations are live.
 */
#include "weapons/PoolGunsHolsterSO.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"

namespace Tolvern::Weapon {

PoolGunsHolsterSO::~PoolGunsHolsterSO() {
    // The callbacks capture this, so they must be gone before the object is.
    if (_resetToken >= 0) OnDisable();
}

void PoolGunsHolsterSO::OnEnable() {
    Arm();
    if (_resetToken < 0) _resetToken = engine::FrameLoop::AddResetCallback([this] { Arm(); });
}

void PoolGunsHolsterSO::OnDisable() {
    engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = 0;
    if (_resetToken >= 0) engine::FrameLoop::RemoveResetCallback(_resetToken);
    _resetToken = -1;
}

void PoolGunsHolsterSO::Arm() {
    _pool = nullptr;
    // Removing the old listener first keeps repeated arming from stacking up listeners.
    engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void PoolGunsHolsterSO::OnSceneLoaded() {
    // Unsubscribed before anything can fail: later loads neither build a second pool nor retry a
    // failed one until the asset is armed again.
    engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = 0;
    engine::GameObject* go = engine::Instantiate(_gunsPoolTemplate);
    if (!go) {
        engine::Debug::LogError(name() + ": gun pool template \"" + _gunsPoolTemplate.name() + "\" made nothing");
        return;
    }
    engine::Object::DontDestroyOnLoad(go);
    _pool = go->GetComponent<GunsPoolMono>();
    if (!_pool.Get()) engine::Debug::LogError(name() + ": gun pool template has no GunsPoolMono");
}

}  // namespace Tolvern::Weapon
