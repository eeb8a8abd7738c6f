#pragma once
// LIFO with the runtime's empty-stack error. Enumerates from the top.
#include <utility>
#include <vector>

#include "engine/collections/Enumeration.h"

namespace engine {

template <typename T>
class Stack {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Push(T v) { items_.push_back(std::move(v)); }
    // Throws InvalidOperationException("Stack empty.") when empty.
    T Pop() {
        CheckNotEmpty();
        T v = std::move(items_.back());
        items_.pop_back();
        return v;
    }
    const T& Peek() const {
        CheckNotEmpty();
        return items_.back();
    }
    bool TryPop(T& out) {
        if (items_.empty()) return false;
        out = Pop();
        return true;
    }
    bool Contains(const T& v) const {
        for (const T& x : items_)
            if (x == v) return true;
        return false;
    }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.rbegin(); }
    auto end() const { return items_.rend(); }

private:
    void CheckNotEmpty() const {
        if (items_.empty()) throw InvalidOperationException("Stack empty.");
    }
    std::vector<T> items_;
};

}  // namespace engine
