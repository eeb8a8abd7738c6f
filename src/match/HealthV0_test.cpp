#include "match/HealthV0.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tolvern::HealthV0;

struct Counts {
    std::vector<float> changes;
    int filled = 0;
    int drained = 0;
};

void Watch(HealthV0& h, Counts& c) {
    h.OnChanged().Add([&c](float d) { c.changes.push_back(d); });
    h.OnFilledUp().Add([&c] { ++c.filled; });
    h.OnDrainedDown().Add([&c] { ++c.drained; });
}

// Fills and drains are in health units of the maximum; full and empty stop further reports.
TEST(HealthV0, FillAndDrainReportInHealthUnits) {
    struct Case {
        float start;
        bool fill;
        float amount;
        float expected01;
        int changes, filled, drained;
    } cases[] = {
        {1.0f, true, 50, 1.0f, 0, 0, 0},                                      // already full: nothing
        {0.5f, true, 25, 0.75f, 1, 0, 0},  {0.5f, true, 80, 1.0f, 1, 1, 0},   // capped at full
        {0.5f, false, 25, 0.25f, 1, 0, 0}, {0.5f, false, 80, 0.0f, 1, 0, 1},  // capped at empty
        {0.0f, false, 10, 0.0f, 0, 0, 0},                                     // already empty: nothing
    };
    for (const Case& k : cases) {
        HealthV0 h(k.start, 100);
        Counts c;
        Watch(h, c);
        if (k.fill)
            h.Fill(k.amount);
        else
            h.Drain(k.amount);
        EXPECT_FLOAT_EQ(h.Current01(), k.expected01) << k.start << " " << k.amount;
        EXPECT_EQ(static_cast<int>(c.changes.size()), k.changes);
        if (!c.changes.empty()) { EXPECT_FLOAT_EQ(c.changes[0], k.fill ? k.amount : -k.amount); }
        EXPECT_EQ(c.filled, k.filled);
        EXPECT_EQ(c.drained, k.drained);
    }
}

// A server-set value reports only a return to exactly full, and only once.
TEST(HealthV0, SetCurrentReportsOnlyANewFullFill) {
    HealthV0 h(0.4f, 100);
    Counts c;
    Watch(h, c);
    h.SetCurrent01(0.0f);
    h.SetCurrent01(1.0f);
    h.SetCurrent01(1.0f);
    h.SetCurrentHealth(30);  // towers ignore it
    EXPECT_TRUE(c.changes.empty());
    EXPECT_EQ(c.drained, 0);
    EXPECT_EQ(c.filled, 1);
    EXPECT_FLOAT_EQ(h.Current01(), 1.0f);
}

}  // namespace
