#pragma once
// The hand-off to the main thread: the only way work from another thread reaches game code.
// On the main thread Execute runs the action inline; elsewhere it queues it, thread-safely,
// and the frame loop drains the queue at the start of the next update point.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThread {
public:
    // Marks the calling thread as the main thread (the engine does this at start-up).
    static void Bind();
    static bool IsMainThread();

    // Runs inline on the main thread, else queues for the next update point.
    static void Execute(std::function<void()> action);
    // Always queues, even on the main thread.
    static void Post(std::function<void()> action);

    // Runs everything queued so far (in queue order); actions posted meanwhile wait for the
    // next drain. Exceptions from an action are logged and the drain continues.
    static void Drain();
    static size_t PendingCount();
    // Drops anything queued (shutdown, test tear-down).
    static void Clear();
};

}  // namespace engine
