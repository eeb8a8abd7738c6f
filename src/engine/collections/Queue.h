#pragma once
// FIFO with the runtime's empty-queue error. Enumerates from the front.
#include <deque>
#include <utility>

#include "engine/collections/Enumeration.h"

namespace engine {

template <typename T>
class Queue {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Enqueue(T v) { items_.push_back(std::move(v)); }
    // Throws InvalidOperationException("Queue empty.") when empty.
    T Dequeue() {
        CheckNotEmpty();
        T v = std::move(items_.front());
        items_.pop_front();
        return v;
    }
    const T& Peek() const {
        CheckNotEmpty();
        return items_.front();
    }
    bool TryDequeue(T& out) {
        if (items_.empty()) return false;
        out = Dequeue();
        return true;
    }
    bool Contains(const T& v) const {
        for (const T& x : items_)
            if (x == v) return true;
        return false;
    }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void CheckNotEmpty() const {
        if (items_.empty()) throw InvalidOperationException("Queue empty.");
    }
    std::deque<T> items_;
};

}  // namespace engine
