/*
 * Holds a behaviour's enabled flag and passes each real change on to the scene runtime.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

Behaviour::Behaviour() {
    isBehaviour_ = true;
    executionOrder_ = 0;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the runtime is called, so an OnEnable or OnDisable run from there already
    // reads the new value.
    enabled_ = value;
    if (value)
        SceneRuntime::EnableBehaviour(this);
    else
        SceneRuntime::DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

namespace detail {
void SetFrameCallbacks(Behaviour* b, uint8_t mask) {
    b->frameCallbacks_ = mask;
}
}  // namespace detail

}  // namespace engine
