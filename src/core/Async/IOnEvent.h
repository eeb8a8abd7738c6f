/*
 * Declares a one-method callback interface whose implementers can be deleted through it.
 */
#pragma once

namespace Common {

class IOnEvent {
public:
    virtual ~IOnEvent() = default;
    virtual void OnEvent() = 0;
};

}  // namespace Common
