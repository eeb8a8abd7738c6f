#pragma once
// Marks a component class with the order in which the engine runs its set-up, enable and
// per-frame callbacks (ascending; unmarked classes count as 0). A class declares
//     static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
// and the scene set-up hands ExecutionOrderOf<T>() to the engine's per-type order table.
#include <concepts>

namespace Common {

struct ExecutionOrderAttribute {
    int ExecOrder = 0;
    constexpr explicit ExecutionOrderAttribute(int order) : ExecOrder(order) {}
};

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { { T::kExecutionOrder.ExecOrder } -> std::convertible_to<int>; })
        return T::kExecutionOrder.ExecOrder;
    else
        return 0;
}

}  // namespace Common
