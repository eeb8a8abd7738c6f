/*
 * Builds an object's path by recursion: the parent's path comes first, and the root, having no
 * parent, starts it with the scene's name.
 */
#include "core/Ext.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Common {

std::string Ext::GetPath(const engine::Transform* transform) {
    if (!transform) throw engine::NullReferenceException();
    const engine::Transform* parent = transform->parent();
    const std::string& name = transform->gameObject()->name();
    if (!parent) return transform->gameObject()->scene().name() + "/" + name;
    return GetPath(parent) + "/" + name;
}

}  // namespace Common
