/*
 * Creates game objects together with their Transform, attaches components and searches the
 * runtime's list of objects. An activity change is stored here and then carried out by the scene
 * runtime, while a layer change goes straight to the state watchers. The name and tag searches
 * return active objects only.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Debug.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto* go = new GameObject(std::move(name));
    // Saved and put back because a component constructor may itself create an object; the outer
    // component's owner must still be in place afterwards.
    GameObject* saved = detail::constructingOwner;
    detail::constructingOwner = go;
    auto* t = new Transform();
    detail::constructingOwner = saved;
    go->transform_ = t;
    go->knownType_ = &TypeRegistry::Of<GameObject>();
    t->knownType_ = &TypeRegistry::Of<Transform>();
    // Added before anything else can be attached, which keeps the Transform at index 0.
    go->components_.emplace_back(t);
    SceneRuntime::Register(go);
    return go;
}

Scene GameObject::scene() const {
    return Scene(scene_);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // During the object's own transition one change is let through: switching it off while
    // AwakeningItself holds. Any other logs an error and leaves activeSelf_ as it was.
    if (inTransition_ && !(!value && SceneRuntime::AwakeningItself(this))) {
        Debug::LogError("GameObject is already being activated or deactivated.");
        return;
    }
    activeSelf_ = value;
    SceneRuntime::RefreshActivity(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    NotifyStateWatchers();
}

Component* GameObject::Attach(Component* c, const TypeInfo& type) {
    c->gameObject_ = this;
    // As<T> keeps its cast results in this type record, so it must describe the component's
    // most-derived class.
    c->knownType_ = &type;
    c->SetName(name());
    // Replaces the 0 set by the Behaviour constructor, which cannot know the registered order.
    if (c->isBehaviour_) static_cast<Behaviour*>(c)->executionOrder_ = type.executionOrder;
    components_.emplace_back(c);
    return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    TypeInfo* t = TypeRegistry::FindByName(typeName);
    if (!t || !t->factory) {
        Debug::LogError("Can't add component because class '" + std::string(typeName) + "' doesn't exist!");
        return nullptr;
    }
    return t->factory(*this);
}

int GameObject::IndexOfComponent(const Component* c) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

namespace detail {
void AfterAddComponent(GameObject* go, Component* c) {
    SceneRuntime::AwakeNewComponent(go, c);
}
}  // namespace detail

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        bool rooted = name.front() == '/';
        std::string_view rest = rooted ? name.substr(1) : name;
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        // "/a/b/c" gives rooted, first "a" and tail "b/c"; "/a" leaves the tail empty, so the
        // matched object itself is the result.
        std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        for (GameObject* go : SceneRuntime::AllGameObjects()) {
            if (go->name() != first || !go->activeInHierarchy()) continue;
            // Without a leading slash the first segment may match an object at any depth.
            if (rooted && go->transform()->parent()) continue;
            Transform* t = tail.empty() ? go->transform() : go->transform()->Find(tail);
            // A failed walk goes on to the next object with the same first name, so duplicates do
            // not hide a valid path.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* go : SceneRuntime::AllGameObjects())
        if (go->activeInHierarchy() && go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : SceneRuntime::AllGameObjects())
        if (go->activeInHierarchy() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : SceneRuntime::AllGameObjects())
        if (go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

}  // namespace engine
