/*
 * Checks that declared execution orders arrive in the engine's type registry and that they change
 * the order of waking. The first test compares registry values after registration; the second
 * loads a scene with two recording behaviours, which write to a shared list through gWoke.
 */
#include "scenes/ExecutionOrders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Bootstrap.h"
#include "core/MainMenu.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "match/CharactersObserver.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "match/RBBoxObserver.h"
#include "match/TowersObserver.h"
#include "match/TurretsObserver.h"
#include "support/EngineTest.h"

using namespace Tolvern;

namespace {
class ExecutionOrders : public engine::testing::EngineTest {};

// Records the order in which the behaviours of one batch wake up.
std::vector<std::string>* gWoke = nullptr;
struct Plain : engine::Behaviour {
    void Awake() override { gWoke->push_back("plain"); }
};
// This Awake replaces MovePoint's own, so only the wake-up itself is recorded.
struct Point : MovePoint {
    void Awake() override { gWoke->push_back("point"); }
};
}  // namespace

TEST_F(ExecutionOrders, MarkedClassesReachTheEngine) {
    Scenes::RegisterExecutionOrders();
    struct Case {
        const char* what;
        int order, expect;
    } cases[] = {{"Bootstrap", engine::TypeRegistry::Of<Bootstrap>().executionOrder, -10000},
                 {"MainMenu", engine::TypeRegistry::Of<MainMenu>().executionOrder, -10000},
                 {"MovePoint", engine::TypeRegistry::Of<MovePoint>().executionOrder, 1},
                 {"CharactersObserver", engine::TypeRegistry::Of<CharactersObserver>().executionOrder, -10000},
                 {"TowersObserver", engine::TypeRegistry::Of<TowersObserver>().executionOrder, -10000},
                 {"TurretsObserver", engine::TypeRegistry::Of<TurretsObserver>().executionOrder, -10000},
                 {"RBBox", engine::TypeRegistry::Of<RBBox>().executionOrder, 1},
                 {"RBBoxObserver", engine::TypeRegistry::Of<RBBoxObserver>().executionOrder, -10000}};
    for (const auto& c : cases) EXPECT_EQ(c.order, c.expect) << c.what;
}

TEST_F(ExecutionOrders, AMovePointWakesAfterUnmarkedBehavioursOfItsBatch) {
    Scenes::RegisterExecutionOrders();
    // Point is a type of its own that RegisterExecutionOrders does not list, so it is handed over
    // here with the order it inherits from MovePoint.
    engine::SetExecutionOrder<Point>(Common::ExecutionOrderOf<Point>());
    std::vector<std::string> woke;
    // Must be set before the scene loads, since both Awake methods use the pointer unchecked. It
    // is cleared afterwards because the list is local to this test.
    gWoke = &woke;
    LoadScene([](engine::Scene) {
        // Point is added first on purpose: creation order alone would give "point", "plain", so
        // the expected "plain", "point" can only come from MovePoint's order of 1.
        engine::GameObject::Create("first")->AddComponent<Point>();
        engine::GameObject::Create("second")->AddComponent<Plain>();
    });
    gWoke = nullptr;
    EXPECT_EQ(woke, (std::vector<std::string>{"plain", "point"}));
}
