#pragma once
// The one collection behind Queue and Stack: items go in at the back and come out at one end
// (the front for a queue, the back for a stack), with the runtime's empty-collection error.
// Enumeration starts at the end items come out of.
#include <deque>
#include <utility>

#include "engine/collections/Enumeration.h"

namespace engine {

enum class TakeEnd { Front, Back };

template <typename T, TakeEnd End>
class OneEnded {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const T& Peek() const {
        CheckNotEmpty();
        return End == TakeEnd::Front ? items_.front() : items_.back();
    }
    bool Contains(const T& v) const {
        for (const T& x : items_)
            if (x == v) return true;
        return false;
    }
    void Clear() { items_.clear(); }
    auto begin() const {
        if constexpr (End == TakeEnd::Front) return items_.begin();
        else return items_.rbegin();
    }
    auto end() const {
        if constexpr (End == TakeEnd::Front) return items_.end();
        else return items_.rend();
    }

protected:
    void Put(T v) { items_.push_back(std::move(v)); }
    T Take() {
        CheckNotEmpty();
        if constexpr (End == TakeEnd::Front) {
            T v = std::move(items_.front());
            items_.pop_front();
            return v;
        } else {
            T v = std::move(items_.back());
            items_.pop_back();
            return v;
        }
    }
    bool TryTake(T& out) {
        if (items_.empty()) return false;
        out = Take();
        return true;
    }

private:
    void CheckNotEmpty() const {
        if (items_.empty())
            throw InvalidOperationException(End == TakeEnd::Front ? "Queue empty." : "Stack empty.");
    }
    std::deque<T> items_;
};

}  // namespace engine
