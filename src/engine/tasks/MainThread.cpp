/*
 * Callbacks from several threads gather in one mutex-guarded list, which Drain swaps out and runs
 * with the lock released.
 */
#include "engine/tasks/MainThread.h"

#include <exception>

#include "engine/log/Debug.h"

namespace engine {

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
// Until Bind runs, this is the thread that performed static initialisation.
std::thread::id mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Bind() { mainId = std::this_thread::get_id(); }
bool MainThread::IsMainThread() { return std::this_thread::get_id() == mainId; }

void MainThread::Execute(std::function<void()> action) {
    if (IsMainThread()) {
        // Runs ahead of anything still queued, and an exception reaches the caller.
        action();
        return;
    }
    Post(std::move(action));
}

void MainThread::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(std::move(action));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        // Holding the lock while running actions would deadlock one that calls Post.
        batch.swap(queue);
    }
    for (auto& a : batch) {
        try {
            a();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Exception: unknown failure in a main-thread hand-off");
        }
    }
}

size_t MainThread::PendingCount() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue.size();
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(queueMutex);
    // Called from inside an action, this leaves the rest of Drain's current batch to run.
    queue.clear();
}

}  // namespace engine
