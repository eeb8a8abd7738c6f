#pragma once
// LIFO with the runtime's empty-stack error. Enumerates from the top.
#include "engine/collections/OneEnded.h"

namespace engine {

template <typename T>
class Stack : public OneEnded<T, TakeEnd::Back> {
public:
    void Push(T v) { this->Put(std::move(v)); }
    // Throws InvalidOperationException("Stack empty.") when empty (as Peek does).
    T Pop() { return this->Take(); }
    bool TryPop(T& out) { return this->TryTake(out); }
};

}  // namespace engine
