/*
 * Checks the tank's arithmetic, its clamping and the order of its notifications. The fixture
 * subscribes to the three code events and the scene event, and every listener appends a line to
 * one shared log. Comparing that log therefore checks order across separate events as well as the
 * values they carry.
 */
#include "match/TurretFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class TurretFillTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tank = engine::GameObject::Create("Tank")->AddComponent<TurretFill>();
        tank->OnFilledUp().Add([this] { log.push_back("full"); });
        tank->OnDrainedDown().Add([this] { log.push_back("empty"); });
        tank->OnChanged().Add(
            [this](float by) { log.push_back("changed " + std::to_string(static_cast<int>(by))); });
        tank->_onAmountChanged.AddListener(
            [this](float p) { log.push_back("percent " + std::to_string(static_cast<int>(p))); });
    }
    TurretFill* tank = nullptr;
    std::vector<std::string> log;
};

// The tank is measured against its maximum, clamps at both ends and tells full/empty before
// the change and the percent.
TEST_F(TurretFillTest, FillAndDrainClampAndReportInOrder) {
    // The default maximum is 800, so this is half a tank.
    tank->Fill(400);
    EXPECT_FLOAT_EQ(tank->Current01(), 0.5f);
    // 1000 units are 125 percent, which would make 175, so the fill stops at 100 while the change
    // still reports 1000.
    tank->Fill(1000);
    EXPECT_FLOAT_EQ(tank->FillAmountPercent(), 100);
    EXPECT_EQ(log,
              (std::vector<std::string>{"changed 400", "percent 50", "full", "changed 1000", "percent 100"}));

    log.clear();
    tank->Drain(2000);
    EXPECT_FLOAT_EQ(tank->Current01(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"empty", "changed -2000", "percent 0"}));
}

// Each case starts from a set fill and expects neither a notification nor a different value.
TEST_F(TurretFillTest, IgnoredChanges) {
    const struct {
        const char* name;
        float start01;
        bool fill;
        float amount;
    } cases[] = {
        {"negative fill", 0.5f, true, -10},
        {"negative drain", 0.5f, false, -10},
        {"fill of a full tank", 1.0f, true, 10},
        {"drain of an empty tank", 0.0f, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tank->SetCurrent01(c.start01);
        // SetCurrent01 logs a percent line itself, so the log is emptied after it and before the
        // call under test.
        log.clear();
        c.fill ? tank->Fill(c.amount) : tank->Drain(c.amount);
        EXPECT_TRUE(log.empty());
        EXPECT_FLOAT_EQ(tank->Current01(), c.start01);
    }
}

TEST_F(TurretFillTest, SetCurrentTellsOnlyTheScene) {
    tank->SetCurrent01(1);
    EXPECT_EQ(log, (std::vector<std::string>{"percent 100"}));
    // Changing the maximum keeps the percent: the tank stays full, and draining 50 of 100 leaves
    // half.
    tank->SetMaxHealth(100);
    tank->Drain(50);
    EXPECT_FLOAT_EQ(tank->Current01(), 0.5f);
}

}  // namespace
