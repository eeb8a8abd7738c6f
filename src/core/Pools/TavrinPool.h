#pragma once
// First in, first out pool of template instances, set up by its owner. It neither activates
// nor moves what it hands out, and does not deactivate what comes back; owners do both. An
// item already queued is not queued again.
#include <algorithm>
#include <cstddef>
#include <vector>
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
        if (_count_ == 0) MakeItem();
        T* item = _items[_head];
        _head = (_head + 1) % _items.size();
        --_count_;
        return item;
    }
    void ReturnItem(T* item) {
        for (std::size_t i = 0; i < _count_; ++i)
            if (_items[(_head + i) % _items.size()] == item) {
                engine::Debug::LogWarning("TavrinPool: an item already in the pool was returned again; refused");
                return;
            }
        Push(item);
    }
    int Count() const { return static_cast<int>(_count_); }

private:
    void MakeItem() {
        // A parent that has gone meanwhile makes the new item a root of the active scene.
        engine::GameObject* go = engine::Instantiate(_prefab, _parent.Get());
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (_onInstantiated) _onInstantiated(item);
        Push(item);
    }
    // A ring over a vector: queued items in order from _head; it grows only when full, so a
    // warm pool allocates nothing.
    void Push(T* item) {
        if (_count_ == _items.size()) {
            std::vector<T*> grown;
            grown.reserve(_items.size() * 2 + 4);
            for (std::size_t i = 0; i < _count_; ++i) grown.push_back(_items[(_head + i) % _items.size()]);
            grown.resize(grown.capacity(), nullptr);
            _items = std::move(grown);
            _head = 0;
        }
        _items[(_head + _count_) % _items.size()] = item;
        ++_count_;
    }
    std::vector<T*> _items;
    std::size_t _head = 0;
    std::size_t _count_ = 0;
    std::function<void(T*)> _onInstantiated;
    engine::Handle<engine::Transform> _parent;
};
