#pragma once
// Placed on a scene object of WeChat mini-game builds: attaches the platform's touch-input
// override to its own object when the build's channel is a WeChat one.
#include "engine/scene/Behaviour.h"

namespace Ravlo {

class WXTouchInputAdapter : public engine::Behaviour {
public:
    // The override's type as the platform's module names it.
    static constexpr const char* kOverrideType = "WXTouchInputOverride,Wx";
    void Awake() override;
};

}  // namespace Ravlo
