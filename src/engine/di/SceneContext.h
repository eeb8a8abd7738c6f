#pragma once
// A scene's container. Its Awake runs first of its scene (the lowest execution order), builds
// the container and runs every installer of `installers` in list order, so bindings exist
// before the scene's other Awakes. An installer that throws is logged; the rest still run.
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/Behaviour.h"

namespace engine::di {

class MonoInstaller : public Behaviour {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

class SceneContext : public Behaviour {
public:
    static constexpr int kExecutionOrder = -32000;

    std::vector<MonoInstaller*> installers;

    void Awake() override;
    DiContainer& Container() { return container_; }
    bool Installed() const { return installed_; }

    // The context of the scene `go` belongs to, or null.
    static SceneContext* Of(const GameObject* go);

private:
    DiContainer container_;
    bool installed_ = false;
};

}  // namespace engine::di
