/*
 * Answers questions about a scene through the data pointer it holds, with a neutral result for an
 * empty Scene: false, zero, an empty name or an empty list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {
// name() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;
}

bool Scene::IsValid() const {
    return data_ != nullptr;
}
bool Scene::isLoaded() const {
    return data_ && data_->loaded;
}
const std::string& Scene::name() const {
    return data_ ? data_->name : kNoName;
}
int Scene::handle() const {
    // Comparison of scenes goes by this number, so two empty scenes, both 0, are equal.
    return data_ ? data_->handle : 0;
}
int Scene::rootCount() const {
    return data_ ? static_cast<int>(data_->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    // A copy, so the caller may destroy or move roots while walking the list.
    return data_ ? data_->roots : std::vector<GameObject*>{};
}

}  // namespace engine
