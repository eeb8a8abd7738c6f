#pragma once
// FIFO with the runtime's empty-queue error. Enumerates from the front.
#include "engine/collections/OneEnded.h"

namespace engine {

template <typename T>
class Queue : public OneEnded<T, TakeEnd::Front> {
public:
    void Enqueue(T v) { this->Put(std::move(v)); }
    // Throws InvalidOperationException("Queue empty.") when empty (as Peek does).
    T Dequeue() { return this->Take(); }
    bool TryDequeue(T& out) { return this->TryTake(out); }
};

}  // namespace engine
