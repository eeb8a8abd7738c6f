#pragma once
// Task<T>: an awaitable C++20 coroutine bound to the frame loop.
//  - Starts eagerly and runs synchronously to its first incomplete await.
//  - Awaiting a completed task continues at once; completion resumes its awaiters inline, in
//    the order they awaited. The wait holds the task: the object the Task was read from may go
//    meanwhile. Completions nested more than a few dozen deep (a long chain of tasks awaiting
//    each other) leave their awaiters to the nearest enclosing completion, which resumes them in
//    the same order as soon as the resumption that led there returns: a chain of any length runs
//    in bounded stack.
//  - A failure reaches the awaiter as the original exception.
//  - A failure nobody observes goes to the unobserved-failure handler (TaskScheduler): for a
//    Forget()-ed task when it fails, otherwise when its last Task reference drops. A task that
//    ends with OperationCanceledException is cancelled, which is silent.
//  - A task is not owned by any object: dropping every Task of a running coroutine lets it run
//    on. Tasks that can never resume are freed at engine shutdown without callbacks.
//  - The memory of an ended task's frame is kept for the next task of that size (frames up to
//    4 KiB), so a warm game starts its tasks without allocating; TaskScheduler::Reset gives the
//    kept memory back.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Coroutine frame memory of every task (see the header comment); any thread.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
// Gives the kept memory of ended frames back to the heap.
void ReleaseKeptFrames() noexcept;
// Ended frames kept for reuse, all sizes (for tests).
std::size_t KeptFrameCount() noexcept;

// State shared by every task coroutine; lives in the coroutine frame.
struct TaskCore {
    TaskCore();
    ~TaskCore();
    TaskCore(const TaskCore&) = delete;

    void AddRef() { ++refs; }
    void Release();
    // Called at final suspend: resumes awaiters, then frees the frame if nobody holds it.
    void Finish();
    void AddAwaiter(std::coroutine_handle<> h);
    void Observe() { observed = true; }
    void Forget();
    bool Faulted() const { return error != nullptr; }
    bool Canceled() const;
    void Destroy();

    std::coroutine_handle<> self;
    std::exception_ptr error;
    std::coroutine_handle<> firstAwaiter;
    std::vector<std::coroutine_handle<>> moreAwaiters;
    int refs = 0;
    bool done = false;
    bool observed = false;
    bool forgotten = false;
    bool reported = false;
    bool orphaned = false;  // the engine shut down while it was suspended
    TaskCore* prev = nullptr;
    TaskCore* next = nullptr;

private:
    void ReportIfUnobserved();
};

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().core.Finish();
    }
    void await_resume() noexcept {}
};

template <class T>
struct TaskPromiseBase {
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    TaskCore core;
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { core.error = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};
}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {
        if (h_) core().AddRef();
    }
    Task(const Task& o) : h_(o.h_) {
        if (h_) core().AddRef();
    }
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task o) noexcept {
        std::swap(h_, o.h_);
        return *this;
    }
    ~Task() {
        if (h_) core().Release();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool IsCompleted() const { return !h_ || core().done; }
    bool IsFaulted() const { return h_ && core().done && core().Faulted() && !core().Canceled(); }
    bool IsCanceled() const { return h_ && core().done && core().Canceled(); }
    bool IsCompletedSuccessfully() const { return h_ && core().done && !core().Faulted(); }
    std::exception_ptr Exception() const {
        if (!h_) return nullptr;
        core().Observe();
        return core().error;
    }
    // The result of a completed task; rethrows its failure.
    auto Result() const {
        core().Observe();
        if (core().error) std::rethrow_exception(core().error);
        if constexpr (!std::is_void_v<T>) return *h_.promise().value;
    }
    // Fire and forget: a failure is reported as soon as it happens.
    void Forget() {
        if (h_) core().Forget();
    }

    // --- awaiting
    // The awaiter holds the task itself, so whatever kept the awaited Task (a member, a list
    // entry) may go while the awaiter waits. An empty task is complete and gives T{}.
    class Awaiter {
    public:
        explicit Awaiter(Task task) : task_(std::move(task)) {}
        bool await_ready() const noexcept { return task_.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> h) const { task_.core().AddAwaiter(h); }
        auto await_resume() const {
            if (!task_.h_) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    return T{};
            } else {
                return task_.Result();
            }
        }

    private:
        Task task_;
    };
    Awaiter operator co_await() const& { return Awaiter(*this); }
    Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

private:
    detail::TaskCore& core() const { return h_.promise().core; }
    Handle h_{};
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    this->core.self = h;
    return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    this->core.self = h;
    return Task<void>(h);
}
}  // namespace detail

// A task that is already complete.
inline Task<void> CompletedTask() {
    co_return;
}
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace engine
