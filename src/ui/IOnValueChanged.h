#pragma once

namespace Tolvern {

// Told every new value of a 0..1 animator.
class IOnValueChanged {
public:
    virtual ~IOnValueChanged() = default;
    virtual void OnValueChanged(float value) = 0;
};

}  // namespace Tolvern
