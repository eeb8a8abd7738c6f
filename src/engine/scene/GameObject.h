#pragma once
// A node of a scene: name, layer, tag, activity, and an ordered list of components whose
// first entry is always its Transform.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Transform;
class Behaviour;

class GameObject final : public Object {
public:
    // A new active object, a root of the active scene (or of the scene or template being
    // built). Owned by the engine; Destroy frees it.
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene scene() const;

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable synchronously, depth-first pre-order, in component order.
    void SetActive(bool value);

    // --- layer and tag
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // --- components
    template <class T>
    T* AddComponent();
    // Adds a component by registered type name (full or short); null and an error if unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first pre-order from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t i) const { return components_[i].get(); }
    int IndexOfComponent(const Component* c) const;

    // The template that built this object (empty for objects made by hand).
    const std::string& templateName() const { return templateName_; }
    void SetTemplateName(std::string name) { templateName_ = std::move(name); }

    // --- state watchers
    // An engine area that mirrors an object's activity and layer (physics) counts itself here;
    // a change of activeInHierarchy or of the layer of a watched object calls the hook with it.
    void AddStateWatcher() { ++stateWatchers_; }
    void RemoveStateWatcher() {
        if (stateWatchers_ > 0) --stateWatchers_;
    }
    static void SetStateWatcherHook(void (*hook)(GameObject*)) { stateWatcherHook_ = hook; }
    void NotifyStateWatchers() {
        if (stateWatchers_ && stateWatcherHook_) stateWatcherHook_(this);
    }

    // --- searches over every loaded scene, in instance-id order
    // The first active object with this name; a "/" path walks down from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class SceneRuntime;
    friend struct SceneRuntimeImpl;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* Attach(Component* c, const TypeInfo& type);
    template <class F>
    void WalkDown(bool includeInactive, F&& f) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    struct SceneData* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inTransition_ = false;  // inside its own (de)activation
    bool dormant_ = false;       // made by a build that has not closed yet
    size_t runtimeIndex_ = 0;    // its place in the runtime's list of every object
    bool tearingDown_ = false;
    bool buildMark_ = false;
    std::string templateName_;  // the template that built it, for re-instantiation
    int stateWatchers_ = 0;
    static inline void (*stateWatcherHook_)(GameObject*) = nullptr;
};

namespace detail {
// The owner handed to the component being constructed, so constructors can reach it.
extern thread_local GameObject* constructingOwner;
void AfterAddComponent(GameObject* go, Component* c);
}  // namespace detail

}  // namespace engine

#include "engine/scene/GameObject.inl"
