#pragma once
// A reference to any engine object that implements the interface T, as a component field
// set by the scene. After load, `_` holds the object if it implements T, else null. The
// reference is weak: once the object is destroyed every read gives null, like any handle.
#include <typeindex>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace Common {

class InterfaceContainer {
public:
    virtual ~InterfaceContainer() = default;
    void SetSerialized(engine::Object* o) {
        _serialized = o;
        OnAfterDeserialize();
    }
    engine::Object* serialized() const { return _serialized.Get(); }
    virtual std::type_index InterfaceType() const = 0;
    virtual bool IsAssignableFrom(const engine::Object* o) const = 0;
    virtual void OnAfterDeserialize() {}
    virtual void OnBeforeSerialize() {}

protected:
    engine::Handle<engine::Object> _serialized;
};

template <class T>
class Interface : public InterfaceContainer {
public:
    Interface() = default;
    explicit Interface(engine::Object* o) { SetSerialized(o); }
    std::type_index InterfaceType() const override { return typeid(T); }
    bool IsAssignableFrom(const engine::Object* o) const override {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    void OnAfterDeserialize() override { _ = dynamic_cast<T*>(_serialized.Get()); }
    T* get() const { return _serialized.Get() ? _ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    T* _ = nullptr;
};

}  // namespace Common
