#pragma once
// Small helpers the main scene's mode wirings share: a child object, a look-up of the one
// component of a type (inactive objects included) and scene bindings guarded by the target's
// handle, as the scene tables make them.
#include <functional>
#include <type_traits>

#include "engine/events/SceneEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Scenes::Wiring {

inline engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>(true);
}

// Nothing is bound to a missing target; a target destroyed later is skipped.
template <class T, class... Args>
void Bind(engine::SceneEvent<Args...>& event, T* target, std::type_identity_t<std::function<void(T*, Args...)>> call) {
    if (!target) return;
    engine::Handle<T> handle(target);
    event.AddPersistent(handle, [handle, call](Args... args) {
        if (T* t = handle.Get()) call(t, args...);
    });
}

}  // namespace Tolvern::Scenes::Wiring
