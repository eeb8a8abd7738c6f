#pragma once
// Base of scene components that exist once and are reached through T::Instance(). The last
// instance created wins; the registration is never cleared. Reading it while missing (or
// after its object was destroyed) logs the full type name followed by " is null".
#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeRegistry.h"

template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // Subclasses that handle creation themselves call this first.
    void Awake() override { _instance = static_cast<T*>(this); }

    static T* Instance() {
        T* live = _instance.Get();
        // The line is built only when it can be written: a frame that asks for a missing
        // instance with the log off allocates nothing.
        if (!live && engine::Debug::logEnabled)
            engine::Debug::LogError(engine::TypeRegistry::Of<T>().fullName + " is null");
        return live;
    }

private:
    static inline engine::Handle<T> _instance;
};
