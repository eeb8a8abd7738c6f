#include "match/TowerPaintLayers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Tolvern::TowerPaintLayers;
using Layers = std::vector<std::pair<int, float>>;

// The painting team gains, the others lose the share of the layers there are at their turn,
// an emptied layer goes and its entry is the next new team's; all on a tower of team 0.
TEST(TowerPaintLayers, PaintMovesBetweenLayersAndEmptiedEntriesAreReused) {
    struct Hit {
        int team;
        float amount;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        Layers after;
    } cases[] = {
        {"enemy hit", {{1, 0.1f}}, {{0, 0.9f}, {1, 0.1f}}},
        {"a third team empties the second", {{1, 0.1f}, {2, 0.2f}}, {{0, 0.8f}, {2, 0.2f}}},
        // A .5 B .1 C .2 D .2, then D paints .6: B goes (share .2 of four), C goes (.3 of three).
        {"four layers, two emptied", {{1, 0.3f}, {2, 0.8f / 3}, {3, 0.2f}, {3, 0.6f}}, {{0, 0.3f}, {3, 0.8f}}},
        {"own paint caps at 1", {{0, 0.5f}}, {{0, 1.0f}}},
        {"a lone other layer gives the whole amount", {{1, 1.0f}}, {{1, 1.0f}}},
        {"new teams take the entries vacated last",
         {{1, 0.1f}, {2, 0.2f}, {3, 0.4f}, {4, 0.1f}},
         {{0, 0.55f}, {3, 0.35f}, {4, 0.1f}}},
    };
    for (const auto& c : cases) {
        TowerPaintLayers p;
        p.SetTeam(0);
        for (const Hit& h : c.hits) p.AddPaint(h.team, h.amount);
        const Layers got = p.Layers();
        ASSERT_EQ(got.size(), c.after.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.after[i].first) << c.what << ", entry " << i;
            EXPECT_NEAR(got[i].second, c.after[i].second, 1e-5f) << c.what << ", entry " << i;
            EXPECT_EQ(p.GetAmountOfTeam(got[i].first), got[i].second) << c.what;
        }
        EXPECT_EQ(p.GetAmountOfTeam(9), 0.0f) << c.what;
    }
}

TEST(TowerPaintLayers, SetTeamLeavesOneFullLayer) {
    TowerPaintLayers p;
    p.SetTeam(0);
    p.AddPaint(1, 0.4f);
    p.AddPaint(2, 0.2f);
    p.SetTeam(2);
    EXPECT_EQ(p.Layers(), (Layers{{2, 1.0f}}));
    p.AddPaint(3, 0.25f);  // the entries start afresh
    EXPECT_EQ(p.Layers(), (Layers{{2, 0.75f}, {3, 0.25f}}));
}

}  // namespace
