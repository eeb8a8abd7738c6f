/*
 * Binds a component to its owner during construction through a thread-local pointer, which is how
 * derived constructors can already reach the object and its transform.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {
thread_local GameObject* constructingOwner = nullptr;
}

Component::Component() : gameObject_(detail::constructingOwner) {
    if (gameObject_) SetName(gameObject_->name());
}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    // Needs an owner, as CompareTag does; transform() and ToString() also work without one.
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : name()) + " (" + GetType().fullName + ")";
}

}  // namespace engine
