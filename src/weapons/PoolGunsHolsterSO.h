#pragma once
// The data asset behind every pooled holster: at the first scene load after it is enabled it
// makes the one gun pool of the application from its template and keeps it across scene
// loads, so the guns of every character of every scene come from that pool.
#include "engine/events/HandlerId.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/Templates.h"
#include "weapons/GunsPoolMono.h"

namespace Tolvern::Weapon {

class PoolGunsHolsterSO : public engine::ScriptableObject {
public:
    using engine::ScriptableObject::ScriptableObject;
    ~PoolGunsHolsterSO() override;

    engine::Template _gunsPoolTemplate;  // the template object carrying the GunsPoolMono

    // The shared pool; none before the first scene load after the asset was enabled.
    GunsPoolMono* Pool() const { return _pool.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Arm();
    void OnSceneLoaded();

    engine::Handle<GunsPoolMono> _pool;
    engine::EventToken _sceneLoadedToken = 0;
    // An engine reset drops every object, the pool included, and the scene-loaded listeners:
    // the asset then waits for the next first scene load again, as after its enable.
    int _resetToken = -1;
};

}  // namespace Tolvern::Weapon
