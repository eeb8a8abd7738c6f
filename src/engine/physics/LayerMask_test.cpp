/*
 * Exercises the layer table in two ways: through the shared instance, whose expected names come
 * from the project's layer file, and through local tables that tests can change without affecting
 * each other. Log output is captured where bad input is fed in, so the number and type of messages
 * can be checked too.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Debug.h"

using namespace engine;

namespace {
// The sink captures this object's address, so a capture must stay where it was built. The
// destructor removes the sink before the line vector goes away and turns console output back on.
struct LogCapture {
    std::vector<LogLine> lines;
    int token;
    LogCapture() {
        Debug::SetConsoleOutput(false);
        token = Debug::AddSink([this](const LogLine& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        Debug::RemoveSink(token);
        Debug::SetConsoleOutput(true);
    }
};
}  // namespace

TEST(LayerTable, ProjectTableNamesTheGameLayers) {
    const LayerTable& t = LayerTable::Current();
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0},
                 {"Ignore Raycast", 2},
                 {"UI", 5},
                 {"PaintablePlatform", 8},
                 {"PaintableEnvironment", 9},
                 {"CharacterHitCollider", 10},
                 {"Tower", 11},
                 {"Turret", 12},
                 {"RBLootBox", 13},
                 {"DetectBlock", 14},
                 {"NoSuchLayer", -1},
                 {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.NameToLayer(c.name), c.layer) << c.name;
        // The reverse lookup is skipped for the -1 rows, which have no layer to name.
        if (c.layer >= 0) { EXPECT_EQ(t.LayerToName(c.layer), c.name); }
    }
    EXPECT_EQ(t.LayerToName(-1), "");
    EXPECT_EQ(t.LayerToName(32), "");
    EXPECT_EQ(t.LayerToName(20), "");
}

TEST(LayerTable, MasksAndDefaultRaycastLayers) {
    EXPECT_EQ(LayerMask::GetMask({"UI", "Tower"}), (1 << 5) | (1 << 11));
    EXPECT_EQ(LayerMask::GetMask({"missing"}), 0);
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, 2));
    for (int layer : {0, 1, 3, 5, 8, 14, 31}) EXPECT_TRUE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, layer));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
    // Every bit of the mask is set, so only the range test in Contains can reject 32 and -1.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 32));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, -1));
}

TEST(LayerTable, CollisionMatrixIsSymmetric) {
    LayerTable t;
    EXPECT_FALSE(t.GetIgnoreLayerCollision(3, 9));
    // Set as (3, 9), read as (9, 3) and later cleared as (9, 3), so a write to just one row would
    // show up.
    t.IgnoreLayerCollision(3, 9, true);
    EXPECT_TRUE(t.GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(LayerMask::Contains(t.GetCollisionMask(3), 9));
    EXPECT_TRUE(LayerMask::Contains(t.GetCollisionMask(3), 3));
    t.IgnoreLayerCollision(9, 3, false);
    EXPECT_FALSE(t.GetIgnoreLayerCollision(3, 9));
}

TEST(LayerTable, BadTableEntriesAreSkippedWithAWarning) {
    LogCapture log;
    LayerTable t;
    EXPECT_TRUE(t.LoadJson(R"({"layers": {"3": "Hijack", "9": "Walls", "x": "Bad", "40": "Far",
        "10": "Walls", "11": 7}, "ignoreCollisions": [["Walls", "Default"], ["Walls", "Nope"], 5]})",
                           "test"));
    EXPECT_EQ(t.NameToLayer("Walls"), 9);
    EXPECT_EQ(t.NameToLayer("Hijack"), -1);
    EXPECT_EQ(t.LayerToName(3), "");
    EXPECT_EQ(t.LayerToName(10), "");
    EXPECT_TRUE(t.GetIgnoreLayerCollision(0, 9));
    // Four layer entries are skipped ("3" belongs to the engine, "x" is no number, "40" is out of
    // range, "11" has no string), "10" repeats a name, one pair has an unknown layer and the bare
    // 5 is no pair: 4 + 1 + 2 = 7.
    EXPECT_EQ(log.lines.size(), 7u);

    // Neither failed load may disturb the names set by the constructor.
    LayerTable broken;
    EXPECT_FALSE(broken.LoadJson("{not json", "broken"));
    EXPECT_EQ(broken.NameToLayer("UI"), 5);
    EXPECT_FALSE(broken.LoadFile("/nonexistent/layers.json"));
    EXPECT_EQ(log.lines.back().type, LogType::Error);
}
