#pragma once
// Template members of GameObject and Component.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    GameObject* saved = detail::constructingOwner;
    detail::constructingOwner = this;
    T* c = nullptr;
    try {
        c = new T();
    } catch (...) {
        detail::constructingOwner = saved;
        throw;
    }
    detail::constructingOwner = saved;
    if constexpr (std::is_base_of_v<Behaviour, T>)
        detail::SetFrameCallbacks(c, detail::FrameCallbacksOf<T>());
    Attach(c, TypeRegistry::Of<T>());
    detail::AfterAddComponent(this, c);
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
}

template <class F>
void GameObject::WalkDown(bool includeInactive, F&& f) const {
    // Depth-first pre-order; an explicit stack keeps deep hierarchies off the call stack.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (!f(g)) return;
        for (int i = g->transform_->childCount() - 1; i >= 0; --i)
            stack.push_back(g->transform_->GetChild(i)->gameObject());
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    WalkDown(includeInactive, [&](const GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    WalkDown(includeInactive, [&](const GameObject* g) {
        for (T* t : g->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

// Registers T so AddComponent(typeName) can make it.
template <class T>
void RegisterComponent(std::string fullName = "") {
    if (!fullName.empty()) RegisterTypeName<T>(std::move(fullName));
    TypeRegistry::Of<T>().factory = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
}

}  // namespace engine
