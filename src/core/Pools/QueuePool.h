#pragma once
// First in, first out pool that never runs dry: an empty pool makes a new item with its
// factory (that item is not kept anywhere). There is no upper limit. An item that is already
// queued is not queued a second time, so one object is never handed out to two users.
// The queue is a ring that only grows, so a warm pool cycles without allocating.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/Pools/IObjPool.h"

namespace Common {

template <class T>
class QueuePool : public IObjPool<T> {
public:
    using Factory = std::function<T()>;

    // Empty and without factory: call Prefabricate before the first Get.
    QueuePool() = default;
    QueuePool(int initialCapacity, Factory factory) { Prefabricate(initialCapacity, std::move(factory)); }

    void Prefabricate(int initialCapacity, Factory factory) {
        _factory = std::move(factory);
        for (int i = 0; i < initialCapacity; ++i) Push(_factory());
    }

    T Get() override {
        if (_count == 0) return _factory();
        T item = _ring[_head];
        _head = (_head + 1) % _ring.size();
        --_count;
        return item;
    }

    void Put(T item) override {
        for (std::size_t i = 0; i < _count; ++i)
            if (_ring[(_head + i) % _ring.size()] == item) return;
        Push(item);
    }

    int Count() const { return static_cast<int>(_count); }

private:
    void Push(T item) {
        if (_count == _ring.size()) {
            std::vector<T> grown;
            grown.reserve(_ring.empty() ? 8 : _ring.size() * 2);
            for (std::size_t i = 0; i < _count; ++i) grown.push_back(_ring[(_head + i) % _ring.size()]);
            grown.resize(grown.capacity());
            _ring.swap(grown);
            _head = 0;
        }
        _ring[(_head + _count) % _ring.size()] = item;
        ++_count;
    }

    Factory _factory;
    std::vector<T> _ring;  // _count items from _head on, wrapping
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace Common
