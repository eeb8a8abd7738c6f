/*
 * Makes new game objects by running the builder registered under a template name. The Instantiate
 * overloads settle the name, parent and pose, then hand over to Build, which runs the builder
 * between BeginBuild and EndBuild. A live object is copied through its stored template name, so
 * apart from its name nothing changed on it since carries over. A builder must be registered
 * before its name is used, or the call logs an error and returns null.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> r;
    return r;
}

// Position and rotation count only when `world` is set; otherwise the root keeps the local pose
// its builder gave it.
struct Placement {
    Transform* parent = nullptr;
    bool world = false;
    Vector3 position;
    Quaternion rotation;
};

GameObject* Build(const std::string& templateName, const std::string& cloneName, const Placement& at) {
    auto it = Registry().find(templateName);
    if (it == Registry().end()) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    // Inside a scene build, copies belong to the scene being built, not the active one.
    SceneData* target = at.parent ? at.parent->gameObject()->scene().data() : SceneRuntime::BuildTarget();
    SceneRuntime::BeginBuild(target);
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (const std::exception& e) {
        // Handled here so that EndBuild below still closes the build scope.
        Debug::LogException(e);
        root = nullptr;
    }
    // Done while the build is still open, so Awake already sees the final name, parent and pose.
    // The parent comes before the world pose, which is converted to a local one under it.
    if (root) {
        root->SetName(cloneName);
        root->SetTemplateName(templateName);
        if (at.parent) root->transform()->SetParent(at.parent, false);
        if (at.world) root->transform()->SetPositionAndRotation(at.position, at.rotation);
    }
    auto made = SceneRuntime::EndBuild();
    if (!root)
        for (GameObject* g : made)
            if (!g->transform()->parent()) SceneRuntime::DestroyNow(g);
    return root;
}

}  // namespace

bool Template::IsValid() const {
    return Templates::Has(name_);
}

void Templates::Register(std::string name, Builder builder) {
    // A second registration under the same name replaces the first.
    Registry()[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    return Build(t.name(), t.name() + "(Clone)", {parent, false, {}, {}});
}

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(t.name(), t.name() + "(Clone)", {parent, true, position, rotation});
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->templateName().empty()) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    // The suffix is added to the current name, so copying "Coin(Clone)" gives
    // "Coin(Clone)(Clone)".
    return Build(original->templateName(), original->name() + "(Clone)", {parent, false, {}, {}});
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original || original->templateName().empty()) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    return Build(original->templateName(), original->name() + "(Clone)", {parent, true, position, rotation});
}

}  // namespace engine
