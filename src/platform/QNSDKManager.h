#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

// The channel shell: the publisher SDK's start-up, login and advertisement placements.
class QNSDKManager : public engine::Behaviour {
public:
    // The shell's single instance, set when it is created; reads null once it is destroyed.
    static inline engine::Handle<QNSDKManager> instance;
    // Set once the addressable assets are ready (after the SDK start-up and login).
    static inline bool IsInitAA = false;

protected:
    void Awake() override { instance = this; }
};

}  // namespace Tolvern
