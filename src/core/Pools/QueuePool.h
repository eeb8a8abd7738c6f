#pragma once
// First in, first out pool that never runs dry: an empty pool makes a new item with its
// factory (that item is not kept anywhere). There is no upper limit. An item that is already
// queued is not queued a second time, so one object is never handed out to two users.
#include <algorithm>
#include <deque>
#include <functional>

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
        for (int i = 0; i < initialCapacity; ++i) _queue.push_back(_factory());
    }

    T Get() override {
        if (_queue.empty()) return _factory();
        T item = _queue.front();
        _queue.pop_front();
        return item;
    }

    void Put(T item) override {
        if (std::find(_queue.begin(), _queue.end(), item) != _queue.end()) return;
        _queue.push_back(item);
    }

    int Count() const { return static_cast<int>(_queue.size()); }

private:
    Factory _factory;
    std::deque<T> _queue;
};

}  // namespace Common
