#pragma once
// First in, first out pool of template instances, set up by its owner. It neither activates
// nor moves what it hands out, and does not deactivate what comes back; owners do both. An
// item already queued is not queued again.
#include <algorithm>
#include <deque>
#include <functional>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

template <class T>
class TavrinPool {
public:
    engine::Template _prefab;
    int _count = 0;

    void GenerateItems(std::function<void(T*)> onInstantiated, engine::Transform* parent) {
        _onInstantiated = std::move(onInstantiated);
        _parent = parent;
        for (int i = 0; i < _count; ++i) MakeItem();
    }
    T* RequestItem() {
        if (_items.empty()) MakeItem();
        T* item = _items.front();
        _items.pop_front();
        return item;
    }
    void ReturnItem(T* item) {
        if (std::find(_items.begin(), _items.end(), item) != _items.end()) {
            engine::Debug::LogWarning("TavrinPool: an item already in the pool was returned again; refused");
            return;
        }
        _items.push_back(item);
    }
    int Count() const { return static_cast<int>(_items.size()); }

private:
    void MakeItem() {
        // A parent that has gone meanwhile makes the new item a root of the active scene.
        engine::GameObject* go = engine::Instantiate(_prefab, _parent.Get());
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (_onInstantiated) _onInstantiated(item);
        _items.push_back(item);
    }
    std::deque<T*> _items;
    std::function<void(T*)> _onInstantiated;
    engine::Handle<engine::Transform> _parent;
};
