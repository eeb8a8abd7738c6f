#pragma once
// A weak reference to a target: it reads null once the object behind the target (a character,
// a tower, a turret, a box, a token) is destroyed, so whoever aims at it never reads a freed
// target. A target that is no scene object (a place) is held as given; its owner keeps it alive.
#include <cstddef>

#include "characters/ITargetable.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace Tolvern {

template <class T>
class WeakTarget {
public:
    WeakTarget() = default;
    WeakTarget(std::nullptr_t) {}
    WeakTarget(T* target) { Reset(target); }
    WeakTarget& operator=(T* target) {
        Reset(target);
        return *this;
    }
    WeakTarget& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // The target, or null when none is held or its object is gone.
    T* Get() const {
        if (!_target) return nullptr;
        if (_isObject && !_object.Get()) return nullptr;
        return _target;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    void Reset(T* target) {
        _target = target;
        auto* object = target ? dynamic_cast<engine::Object*>(target) : nullptr;
        _isObject = object != nullptr;
        _object = object;
    }

    T* _target = nullptr;
    engine::Handle<engine::Object> _object;
    bool _isObject = false;
};

using TargetHandle = WeakTarget<ITargetable>;

}  // namespace Tolvern
