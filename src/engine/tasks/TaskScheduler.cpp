#include "engine/tasks/TaskScheduler.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct SchedulerState {
    std::vector<TaskScheduler::Wait> update;
    std::vector<std::coroutine_handle<>> endOfFrame;
    // With the fixed time at which the wait was asked for inside a fixed step (else -1).
    std::vector<std::pair<std::coroutine_handle<>, double>> fixedStep;
    TaskScheduler::UnobservedHandler handler;
    detail::TaskCore* live = nullptr;  // every task frame not yet freed
    bool resetting = false;
};

SchedulerState& St() {
    static SchedulerState s;
    return s;
}

void Resume(std::coroutine_handle<> h) {
    // Task bodies catch their own failures; this guards awaiters of other kinds.
    try {
        h.resume();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Exception: unknown failure in a task continuation");
    }
}

bool Ready(TaskScheduler::Wait& w, long long frame) {
    using K = TaskScheduler::Kind;
    switch (w.kind) {
        case K::AnyUpdate:
            return true;
        case K::LaterFrame:
            return frame > w.frame;
        case K::Delay:
            if (frame <= w.frame) return false;
            w.sum += w.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
            return w.sum >= w.target;
        case K::Until:
            return (*w.predicate)();
        case K::While:
            return !(*w.predicate)();
    }
    return true;
}

// Completions in progress on this thread: how deep they nest, and the awaiters the deepest
// ones left to an enclosing one (last to resume on top). Per thread, as it follows the thread's
// call stack; empty whenever no completion runs, so it holds no state between frames.
struct Completions {
    int depth = 0;
    std::vector<std::coroutine_handle<>> deferred;
};
constexpr int kInlineCompletionDepth = 48;

Completions& Running() {
    thread_local Completions c;
    return c;
}

// Resumes `h`, then whatever completions inside it left to this level, in the order inline
// resumption would have run them.
void ResumeWithDeferred(std::coroutine_handle<> h) {
    auto& c = Running();
    const size_t mark = c.deferred.size();
    Resume(h);
    while (c.deferred.size() > mark) {
        auto next = c.deferred.back();
        c.deferred.pop_back();
        Resume(next);
    }
}

void RunHandles(std::vector<std::coroutine_handle<>>& list) {
    if (list.empty()) return;
    auto batch = std::move(list);
    list.clear();
    for (auto h : batch) Resume(h);
}

}  // namespace

// --- task core

namespace detail {

namespace {
// Frame memory by size class (64-byte steps): a list of ended frames for each. Trivially
// destructible and constant-initialised, so a frame freed while the program exits still finds
// it; TaskScheduler::Reset empties it.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;  // up to 4 KiB
struct KeptFrame {
    KeptFrame* next;
};
struct FrameCache {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    KeptFrame* kept[kFrameClasses] = {};
    std::size_t count = 0;
};
constinit FrameCache frameCache;

struct FrameCacheLock {
    FrameCacheLock() {
        while (frameCache.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~FrameCacheLock() { frameCache.busy.clear(std::memory_order_release); }
};

std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    {
        FrameCacheLock lock;
        if (KeptFrame* f = frameCache.kept[c]) {
            frameCache.kept[c] = f->next;
            --frameCache.count;
            return f;
        }
    }
    return ::operator new(c * kFrameStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FrameCacheLock lock;
    auto* f = static_cast<KeptFrame*>(frame);
    f->next = frameCache.kept[c];
    frameCache.kept[c] = f;
    ++frameCache.count;
}

void ReleaseKeptFrames() noexcept {
    KeptFrame* lists[kFrameClasses];
    {
        FrameCacheLock lock;
        for (std::size_t c = 0; c < kFrameClasses; ++c) {
            lists[c] = frameCache.kept[c];
            frameCache.kept[c] = nullptr;
        }
        frameCache.count = 0;
    }
    for (KeptFrame* f : lists)
        while (f) {
            KeptFrame* next = f->next;
            ::operator delete(f);
            f = next;
        }
}

std::size_t KeptFrameCount() noexcept {
    FrameCacheLock lock;
    return frameCache.count;
}

// Tasks may be started on other threads (a worker that then switches to the main thread), so
// the list of live frames is guarded; everything else about a task stays on one thread.
std::mutex& LiveMutex() {
    static std::mutex m;
    return m;
}

TaskCore::TaskCore() {
    std::lock_guard lock(LiveMutex());
    auto& s = St();
    next = s.live;
    if (next) next->prev = this;
    s.live = this;
}

TaskCore::~TaskCore() {
    std::lock_guard lock(LiveMutex());
    auto& s = St();
    if (prev)
        prev->next = next;
    else if (s.live == this)
        s.live = next;
    if (next) next->prev = prev;
}

bool TaskCore::Canceled() const {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void TaskCore::ReportIfUnobserved() {
    if (reported || observed || !error || St().resetting) return;
    reported = true;
    if (!Canceled()) TaskScheduler::ReportUnobserved(error);
}

void TaskCore::Release() {
    if (--refs > 0) return;
    if (done) {
        ReportIfUnobserved();
        Destroy();
    } else if (orphaned) {
        Destroy();
    }
}

void TaskCore::Destroy() {
    self.destroy();
}

void TaskCore::Forget() {
    forgotten = true;
    if (done) ReportIfUnobserved();
}

void TaskCore::AddAwaiter(std::coroutine_handle<> h) {
    if (!firstAwaiter)
        firstAwaiter = h;
    else
        moreAwaiters.push_back(h);
}

void TaskCore::Finish() {
    done = true;
    ++refs;  // awaiters may drop the last Task while we are still here
    if (firstAwaiter) {
        observed = true;
        auto first = std::exchange(firstAwaiter, {});
        auto more = std::move(moreAwaiters);
        moreAwaiters.clear();
        auto& c = Running();
        if (c.depth >= kInlineCompletionDepth) {
            // Too deep to go on inline: the enclosing completion resumes them (each holds this
            // task through its awaiter, so the frame may go below).
            for (auto it = more.rbegin(); it != more.rend(); ++it) c.deferred.push_back(*it);
            c.deferred.push_back(first);
        } else {
            ++c.depth;
            ResumeWithDeferred(first);
            for (auto h : more) ResumeWithDeferred(h);
            --c.depth;
        }
    }
    if (forgotten) ReportIfUnobserved();
    Release();
}

}  // namespace detail

// --- waits

void TaskScheduler::AtUpdatePoint(const Wait& w) {
    St().update.push_back(w);
}
void TaskScheduler::AtEndOfFrame(std::coroutine_handle<> h) {
    St().endOfFrame.push_back(h);
}
void TaskScheduler::AtFixedStep(std::coroutine_handle<> h) {
    St().fixedStep.emplace_back(h, Time::inFixedTimeStep() ? Time::fixedTimeAsDouble() : -1.0);
}

void TaskScheduler::RunUpdatePoint() {
    auto& list = St().update;
    const size_t n = list.size();
    const long long frame = Time::frameCount();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Wait w = list[i];
        bool ready;
        try {
            ready = Ready(w, frame);
        } catch (const std::exception& e) {
            // A throwing predicate would otherwise poll forever; log it once and drop the wait.
            Debug::LogException(e);
            continue;
        }
        if (ready) {
            Resume(w.h);
        } else {
            list[kept++] = w;
        }
    }
    // Waits added by resumed tasks sit after n; close the gap.
    list.erase(list.begin() + kept, list.begin() + n);
}

void TaskScheduler::RunEndOfFrame() {
    RunHandles(St().endOfFrame);
}
void TaskScheduler::RunFixedStep() {
    // As a routine's WaitForFixedUpdate: a wait asked for inside this very fixed step (from
    // FixedUpdate, contacts) resumes after the next one.
    auto& list = St().fixedStep;
    if (list.empty()) return;
    const double now = Time::fixedTimeAsDouble();
    auto batch = std::move(list);
    list.clear();
    for (auto& [h, askedAt] : batch) {
        if (askedAt >= now)
            list.emplace_back(h, askedAt);
        else
            Resume(h);
    }
}

size_t TaskScheduler::PendingCount() {
    auto& s = St();
    return s.update.size() + s.endOfFrame.size() + s.fixedStep.size();
}

void TaskScheduler::SetUnobservedExceptionHandler(UnobservedHandler handler) {
    St().handler = std::move(handler);
}

void TaskScheduler::ReportUnobserved(std::exception_ptr e) {
    auto& s = St();
    if (s.handler) {
        try {
            s.handler(e);
        } catch (...) {
        }
    } else {
        Debug::LogException(e);
    }
}

void TaskScheduler::Reset() {
    auto& s = St();
    s.resetting = true;
    s.update.clear();
    s.endOfFrame.clear();
    s.fixedStep.clear();
    for (auto* c = s.live; c; c = c->next)
        if (!c->done) c->orphaned = true;
    // Free every frame that nobody holds; holders free theirs when they let go. Freeing one
    // frame can free others (its locals hold tasks), so pin the next one while we do it.
    detail::TaskCore* c = s.live;
    while (c) {
        detail::TaskCore* next = c->next;
        if (next) ++next->refs;
        if (c->refs == 0) c->Destroy();
        if (next) {
            --next->refs;
        }
        c = next;
    }
    s.handler = nullptr;
    s.resetting = false;
    Running().deferred.clear();  // their frames may be gone
    detail::ReleaseKeptFrames();
}

}  // namespace engine
