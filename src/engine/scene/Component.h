#pragma once
// A part of a game object. Components are made by GameObject::AddComponent and live until
// their object (or they themselves) are destroyed. A component's constructor may already read
// gameObject() and transform().
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on the owning game object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The name of a component is its object's name.
    std::string ToString() const override;

    // A UI graphic (set by Graphic's constructor): the UI raycast's per-frame walk tells them
    // from the rest without a type look-up.
    bool isGraphic() const { return isGraphic_; }
    bool isBehaviour() const { return isBehaviour_; }

    // This component as a T, or null: what dynamic_cast<T*> gives, worked out once per
    // component class and target type (the lookups of GetComponent and the engine's per-frame
    // walks over components go through it).
    template <class T>
    T* As() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<U, Component>) {
            return this;
        } else {
            if (!knownType_) return dynamic_cast<T*>(this);
            const std::type_info* key = &typeid(U);
            std::ptrdiff_t offset;
            if (!knownType_->casts.Find(key, &offset)) {
                U* t = dynamic_cast<U*>(this);
                offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this) : CastMemo::kNoCast;
                knownType_->casts.Add(key, offset);
            }
            return offset == CastMemo::kNoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
        }
    }

protected:
    bool isBehaviour_ = false;
    bool isGraphic_ = false;

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend struct SceneRuntimeImpl;
    GameObject* gameObject_;
};

}  // namespace engine
