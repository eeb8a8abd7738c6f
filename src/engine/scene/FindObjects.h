#pragma once
// Searches over every loaded scene, the persistent one included, in instance-id order.
#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
// Every live game object in instance-id order (the scene runtime's list; the runtime itself is
// engine-internal and not reachable from here).
const std::vector<GameObject*>& LiveGameObjects();
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : detail::LiveGameObjects()) {
        if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy())) continue;
        if constexpr (std::is_same_v<T, GameObject>) {
            out.push_back(g);
        } else {
            for (size_t i = 0; i < g->componentCount(); ++i)
                if (auto* t = g->componentAt(i)->template As<T>()) out.push_back(t);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](T* a, T* b) {
        return dynamic_cast<Object*>(a)->GetInstanceID() < dynamic_cast<Object*>(b)->GetInstanceID();
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
