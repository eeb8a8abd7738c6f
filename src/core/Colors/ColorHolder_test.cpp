/*
 * Checks the shipped palette, the slot shuffle and the fallbacks of Load. The fixture makes the
 * default palette active and seeds the random generator before each test, then drops the
 * permutation, because both the active palette and the permutation are static and carry over
 * between tests. Lookups are often compared by address, which proves that the very slot of the
 * active palette is returned and not an equal one.
 */
#include "core/Colors/ColorHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace Tolvern {

// Lets the tests put the permutation back to "never shuffled".
class ColorHolderAccess {
public:
    static void ForgetPermutation() { ColorHolder::_teamRand.reset(); }
};

namespace {

class ColorHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the shuffles repeat from run to run.
        engine::Random::InitState(99);
        // Needed for each test, since the one on bad files leaves another palette active.
        ColorHolder::LoadDefault();
    }
    void TearDown() override { ColorHolderAccess::ForgetPermutation(); }
};

TEST_F(ColorHolderTest, ShippedPaletteHasTwelveDistinctSlots) {
    const auto& slots = ColorHolder::TeamColors();
    ASSERT_EQ(slots.size(), 12u);
    EXPECT_EQ(slots[0].TeamName, "Blueberry");
    EXPECT_EQ(slots[2].TeamName, "Orenge");
    std::set<uint8_t> masks;
    for (size_t k = 0; k < slots.size(); ++k) {
        engine::Color32 m = slots[k].PaintMask;
        // Slot 0 must store red 20 and slot 11 red 240.
        EXPECT_EQ(m.r, 20 * (k + 1)) << k;  // the mask encoding the surface shader decodes
        masks.insert(m.r);
        EXPECT_NE(slots[k].Paint, engine::Color::white) << k;
    }
    EXPECT_EQ(masks.size(), 12u);
    EXPECT_EQ(ColorHolder::DefaultWaterColor().first, engine::Color(engine::Color32(0x0E, 0x3A, 0x5C, 255)));
    EXPECT_EQ(slots[0].Pour.GlowPower, 1.5f);
}

TEST_F(ColorHolderTest, ShuffleIsAPermutationOfTheFirstSlots) {
    for (int n : {1, 3, 4, 10}) {
        ColorHolder::RanndomizeColors(n);
        std::vector<int> got;
        for (int t = 0; t < n; ++t)
            got.push_back(static_cast<int>(ColorHolder::GetRandomizedTeam(static_cast<Team>(t))));
        // Sorting a permutation of 0 to n - 1 must give back 0 to n - 1, so a repeated or missing
        // slot shows up as a mismatch.
        std::vector<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[i], i) << n;
        if (n == 1) {
            EXPECT_EQ(got[0], 0);
        }
        // getOrigin skips the permutation.
        for (int t = 0; t < n; ++t)
            EXPECT_EQ(&ColorHolder::RandomizedTeam(static_cast<Team>(t), true),
                      &ColorHolder::TeamColors()[t]);
        // Without getOrigin the lookup must follow the same permutation that was read into got
        // above.
        for (int t = 0; t < n; ++t)
            EXPECT_EQ(&ColorHolder::RandomizedTeam(static_cast<Team>(t)), &ColorHolder::TeamColors()[got[t]]);
    }
}

TEST_F(ColorHolderTest, ShuffleDrawsOncePerTeamAndCoversAllOrders) {
    engine::Random::InitState(5);
    ColorHolder::RanndomizeColors(4);
    auto after = engine::Random::state();
    // Starting again from the same seed and drawing four raw numbers must end in the same
    // generator state, which shows that four teams cost exactly four draws.
    engine::Random::InitState(5);
    for (int i = 0; i < 4; ++i) engine::Random::NextUInt();
    EXPECT_EQ(engine::Random::state(), after);

    std::set<std::vector<int>> orders;
    // Three teams have 3! = 6 orders. Each is expected about 67 times in 400 shuffles, so missing
    // one by chance is practically impossible.
    for (int i = 0; i < 400; ++i) {
        ColorHolder::RanndomizeColors(3);
        std::vector<int> o;
        for (int t = 0; t < 3; ++t)
            o.push_back(static_cast<int>(ColorHolder::GetRandomizedTeam(static_cast<Team>(t))));
        orders.insert(o);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ColorHolderTest, TeamsOutsideThePermutationAreLoggedAndKeepTheirSlot) {
    engine::testing::LogCapture logs;
    ColorHolder::RanndomizeColors(4);
    // Team5 has index 4, the first one outside a permutation of four.
    EXPECT_EQ(ColorHolder::GetRandomizedTeam(Team::Team5), Team::Team5);
    EXPECT_EQ(ColorHolder::GetRandomizedTeam(Team::Neutral), Team::Neutral);
    EXPECT_TRUE(logs.Contains("Team5"));
    EXPECT_TRUE(logs.Contains("Neutral"));

    ColorHolder::RanndomizeColors(0);
    EXPECT_EQ(ColorHolder::GetRandomizedTeam(Team::Team1), Team::Team1);
    // Team2 keeps index 1 when the permutation is empty, so it gets the second slot.
    EXPECT_EQ(&ColorHolder::RandomizedTeam(Team::Team2), &ColorHolder::TeamColors()[1]);

    ColorHolderAccess::ForgetPermutation();  // never shuffled: same as an empty permutation
    EXPECT_EQ(ColorHolder::GetRandomizedTeam(Team::Team3), Team::Team3);

    // Neutral has no colour slot in a 12-slot palette.
    EXPECT_THROW(ColorHolder::RandomizedTeam(Team::Neutral, true), engine::IndexOutOfRangeException);
    // Goes through the int overload, which casts without checking and leaves the range test to the
    // Team version.
    EXPECT_THROW(ColorHolder::RandomizedTeam(200, true), engine::IndexOutOfRangeException);
}

TEST_F(ColorHolderTest, RandomWaterColourIsOneOfThePairs) {
    std::set<float> deeps;
    for (int i = 0; i < 100; ++i) deeps.insert(ColorHolder::RandWaterColor().first.r);
    // Only the red part of the deep colour is collected, so this relies on the three shipped pairs
    // differing in it.
    EXPECT_EQ(deeps.size(), 3u);
}

TEST_F(ColorHolderTest, BadFilesFallBackToDefaultSlotsWithALogLine) {
    engine::testing::TempDataFolder dir;
    engine::testing::LogCapture logs;
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    // The order matters: the short palette comes last because the checks after the loop read the
    // palette that is still active. "#12" fails on its length.
    const Case cases[] = {{"missing", nullptr},
                          {"not json", "{ nope"},
                          {"bad colour", R"({"_teamColors":[{"Paint":"#12"}]})"},
                          {"short", R"({"_teamColors":[{"TeamName":"Solo","Paint":"#FF0000"}]})"}};
    for (const Case& c : cases) {
        std::string path = (dir.path() / (std::string(c.name) + ".json")).string();
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before Load opens it.
        if (c.content) std::ofstream(path) << c.content;
        ColorHolder* h = ColorHolder::Load(path);
        EXPECT_EQ(ColorHolder::Active(), h) << c.name;
        EXPECT_EQ(ColorHolder::TeamColors().size(), 12u) << c.name;
        EXPECT_NO_THROW(ColorHolder::DefaultWaterColor()) << c.name;
    }
    // Slot 0 comes from the file; slot 1 is padding with the default name and paint.
    EXPECT_EQ(ColorHolder::TeamColors()[0].TeamName, "Solo");
    EXPECT_EQ(ColorHolder::TeamColors()[1].TeamName, "Team");
    EXPECT_EQ(ColorHolder::TeamColors()[1].Paint, engine::Color::white);
    // Each of the four cases must log at least one line.
    EXPECT_GE(logs.Count("ColorHolder"), 4);
}

TEST(ColorRecordsTest, DefaultsAndTupleOrder) {
    Pour p;
    EXPECT_EQ(p.GlowPower, 1.0f);
    p.Color = engine::Color::red;
    // Structured bindings go by position, so this pins the tuple order to colour, glow colour,
    // power.
    auto [c, glow, power] = static_cast<std::tuple<engine::Color, engine::Color, float>>(p);
    EXPECT_EQ(c, engine::Color::red);
    EXPECT_EQ(glow, engine::Color::white);
    EXPECT_EQ(power, 1.0f);
    LiquidColors l;
    l.EdgeColor = engine::Color::blue;
    EXPECT_EQ(std::get<2>(static_cast<std::tuple<engine::Color, engine::Color, engine::Color>>(l)),
              engine::Color::blue);
    TeamColors t;
    EXPECT_EQ(t.TeamName, "Team");
    EXPECT_EQ(ToString(Team::Team12), "Team12");
    // A value without a name prints as its number.
    EXPECT_EQ(ToString(static_cast<Team>(40)), "40");
}

}  // namespace
}  // namespace Tolvern
