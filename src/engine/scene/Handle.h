#pragma once
// Handle<T>: a weak reference to an engine object. It compares equal to null once the target
// is destroyed; dereferencing it then throws MissingReferenceException, and dereferencing an
// empty handle throws NullReferenceException. A handle never keeps its target alive.
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

[[noreturn]] void ThrowMissingReference(const std::string& typeName);
[[noreturn]] void ThrowNullReference();

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other)
        : ptr_(other.ptr_), slot_(other.slot_), gen_(other.gen_), type_(other.type_) {}

    Handle& operator=(T* target) {
        Reset(target);
        return *this;
    }

    // The target, or null when empty or destroyed.
    T* Get() const { return ptr_ && Object::SlotAlive(slot_, gen_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    // True when the handle once pointed at an object that is now gone.
    bool IsMissing() const { return ptr_ && !Object::SlotAlive(slot_, gen_); }

private:
    template <class U>
    friend class Handle;

    void Reset(T* target) {
        ptr_ = target;
        if (target) {
            const Object* o = target;
            slot_ = o->handleSlot();
            gen_ = o->handleGeneration();
            type_ = &o->GetType();
        } else {
            slot_ = gen_ = 0;
            type_ = nullptr;
        }
    }
    T* Checked() const {
        if (!ptr_) ThrowNullReference();
        if (!Object::SlotAlive(slot_, gen_)) ThrowMissingReference(type_ ? type_->name : "Object");
        return ptr_;
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    const TypeInfo* type_ = nullptr;
};

}  // namespace engine
