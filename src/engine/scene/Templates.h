#pragma once
// Templates (prefabs) are builders registered by name. Instantiating one runs its builder in a
// build scope, names the new root "<template>(Clone)", places it, and then runs the new
// objects' Awake/OnEnable batch inside the call when the copy is active. References the builder
// wires point into the copy, since every copy is built afresh.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A reference to a registered template, as a component field holds one.
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

private:
    std::string name_;
};

class Templates {
public:
    // The builder makes the root (and whatever is below it) and returns the root.
    using Builder = std::function<GameObject*()>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
};

// As the parent's last child keeping the template's local pose, or a root of the active scene.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// At a world pose, optionally under a parent.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// A fresh copy of a live object made from a template: its builder runs again.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// The copy's component of the same type as `original` (found on the new root).
// (G keeps the game object's use dependent, so this header needs only its declaration.)
template <class T, class G = GameObject>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    G* g = Instantiate(original->gameObject(), parent);
    return g ? g->template GetComponent<T>() : nullptr;
}

}  // namespace engine
