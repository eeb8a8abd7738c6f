#pragma once
// Where awaiting tasks wait: the frame points of the loop (update point, fixed step, end of
// frame) and the unobserved-failure handler. Awaitables (engine/tasks/Awaitables.h) register
// here; the frame loop runs the points. Registration order is resumption order.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class TaskScheduler {
public:
    enum class Kind : uint8_t { AnyUpdate, LaterFrame, Delay, Until, While };

    struct Wait {
        std::coroutine_handle<> h;
        Kind kind;
        bool unscaled;
        float sum;
        float target;
        long long frame;
        const std::function<bool()>* predicate;
    };

    static void AtUpdatePoint(const Wait& w);
    static void AtEndOfFrame(std::coroutine_handle<> h);
    static void AtFixedStep(std::coroutine_handle<> h);

    // Frame loop entry points.
    static void RunUpdatePoint();
    static void RunEndOfFrame();
    static void RunFixedStep();

    static size_t PendingCount();

    // Failures nobody observed; the default writes them with Debug::LogException.
    using UnobservedHandler = std::function<void(std::exception_ptr)>;
    static void SetUnobservedExceptionHandler(UnobservedHandler handler);
    static void ReportUnobserved(std::exception_ptr e);

    // Drops every wait and frees every task that can no longer resume (engine shutdown), and
    // gives the memory kept from ended task frames back to the heap.
    static void Reset();
};

}  // namespace engine
