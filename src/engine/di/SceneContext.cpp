/*
 * Runs a scene's installers on its container, and finds the context for an object by comparing
 * scenes, returning the first match.
 */
#include "engine/di/SceneContext.h"

#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"

namespace engine::di {

void SceneContext::Awake() {
    for (MonoInstaller* installer : installers) {
        if (!installer) continue;
        try {
            installer->InstallBindings(container_);
        } catch (const std::exception& e) {
            Debug::LogException(e, installer);
        }
    }
    // Set even when an installer threw, so it means the run is over, not that every binding
    // exists.
    installed_ = true;
}

SceneContext* SceneContext::Of(const GameObject* go) {
    if (!go) return nullptr;
    for (SceneContext* c : FindObjectsOfType<SceneContext>())
        if (c->gameObject()->scene() == go->scene()) return c;
    return nullptr;
}

}  // namespace engine::di
