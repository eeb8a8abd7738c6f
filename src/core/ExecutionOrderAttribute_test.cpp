/*
 * Checks at compile time that ExecutionOrderOf reads a class's kExecutionOrder, here -10000, and
 * gives 0 for a class that declares none.
 */
#include "core/ExecutionOrderAttribute.h"

#include <gtest/gtest.h>

namespace {
struct Marked {
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
};
struct Unmarked {};
}  // namespace

TEST(ExecutionOrderAttribute, UnmarkedClassesCountAsZero) {
    static_assert(Common::ExecutionOrderOf<Marked>() == -10000);
    static_assert(Common::ExecutionOrderOf<Unmarked>() == 0);
    EXPECT_EQ(Marked::kExecutionOrder.ExecOrder, -10000);
}
