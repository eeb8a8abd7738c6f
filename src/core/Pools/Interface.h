#pragma once
// A reference to any engine object that implements the interface T, as a component field
// set by the scene. After load, `_` holds the object if it implements T, else null.
#include <typeindex>

#include "engine/scene/Object.h"

namespace Common {

class InterfaceContainer {
public:
    virtual ~InterfaceContainer() = default;
    void SetSerialized(engine::Object* o) {
        _serialized = o;
        OnAfterDeserialize();
    }
    virtual std::type_index InterfaceType() const = 0;
    virtual bool IsAssignableFrom(const engine::Object* o) const = 0;
    virtual void OnAfterDeserialize() {}
    virtual void OnBeforeSerialize() {}

protected:
    engine::Object* _serialized = nullptr;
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
    void OnAfterDeserialize() override { _ = dynamic_cast<T*>(_serialized); }
    T* get() const { return _; }
    operator T*() const { return _; }
    T* operator->() const { return _; }

    T* _ = nullptr;
};

}  // namespace Common
