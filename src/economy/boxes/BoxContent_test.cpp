/*
 * Parses the shipped boxes.json against the real catalogue, once as it stands and once for each
 * deliberate fault. SetUp loads the catalogue and keeps the file's raw text, so both tests call
 * BoxContent::Parse on a string and write nothing to disk. The faults are text edits of that file,
 * so rewording or reindenting the data can break a case even when its content is still good.
 */
#include "economy/boxes/BoxContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/LootCatalogue.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class BoxContentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        catalogue = LootCatalogue::Load(error);
        // A fatal failure here keeps the test body from running, so the tests can dereference the
        // catalogue.
        ASSERT_NE(catalogue, nullptr) << error;
        text = engine::Resources::ReadAllText(BoxContent::kFile);
    }
    std::unique_ptr<LootCatalogue> catalogue;
    std::string text;
};

TEST_F(BoxContentTest, TheShippedContentHoldsWhatTheBoxesNeed) {
    std::string error;
    auto content = BoxContent::Parse(text, *catalogue, error);
    ASSERT_NE(content, nullptr) << error;
    // Box 0 is GunLootbox; 12 is the same floor that the shortened gun group below must fall
    // under.
    EXPECT_GE(content->Group(content->Box(0).group)->LootLenght(), 12);
    EXPECT_EQ(content->Box(1).box, "SkinLootbox");
    EXPECT_EQ(content->Health()->name, "HealthLootSO");
    EXPECT_EQ(content->Kind("ShortLootboxSO")->LootboxTimeToOpen(), 5);
    EXPECT_GE(content->Scene().multiCardPool, 15);
    EXPECT_GE(content->Scene().rouletteCards, 14);
    EXPECT_EQ(content->Clip("Open")->events.size(), 2u);
}

// Each fault is one error naming the file and the entry; no content is made.
TEST_F(BoxContentTest, ABadFileIsOneNamedError) {
    struct Case {
        std::string from, to, error;
    };
    // Each from is matched byte for byte, line breaks and indentation included. The weight case
    // runs on into the SkinLootbox line so that its -5 lands in the gun box's weights.
    std::vector<Case> cases = {
        {"\"HeadHelmetLootSO\", \"HeadCrownLootSO\"", "\"HeadHelmetLootX\", \"HeadCrownLootSO\"",
         "group \"ClothGroup\": no loot named \"HeadHelmetLootX\""},
        {"\"ShotGunLootSO\", \"TommyGunLootSO\", \"AutomaticGrenadeGunLootSO\", \"BigBlobberLootSO\",\n                    \"AutomaticSniperRifleLootSO\"],\n    \"ClothGroup\"",
         "\"ShotGunLootSO\"],\n    \"ClothGroup\"", "the gun box's group needs at least 12 loots"},
        {"\"HeadHelmetLootSO\", \"HeadCrownLootSO\", \"HeadGoldfishLootSO\",", "\"HeadCrownLootSO\",",
         "the cloth box's group needs a rare head skin"},
        {"{\"box\": \"LargeLootbox\"", "{\"box\": \"GunLootbox\"", "box \"GunLootbox\": listed twice"},
        {"{\"Rarness\": 2, \"Weight\": 5}]},\n    {\"box\": \"SkinLootbox\"",
         "{\"Rarness\": 2, \"Weight\": -5}]},\n    {\"box\": \"SkinLootbox\"", "box \"GunLootbox\": a negative weight"},
        {"\"_lootboxTimeToOpen\": 5,", "\"_lootboxTimeToOpen\": 50,", "the short box kind"},
        {"{\"time\": 0.45, \"function\": \"LootBoxFall\"}", "{\"time\": 1.3, \"function\": \"LootBoxFall\"}",
         "clip \"Open\": LootBoxFall must come before Explode"},
        {"{\"time\": 0.35, \"function\": \"MoveSlide\"}", "{\"time\": 0.35, \"function\": \"Slide\"}",
         "clip \"CardFlip\" has no event MoveSlide"},
        {"\"multiCardPool\": 15", "\"multiCardPool\": 9", "scene: the multi-card pool needs at least 15 cards"},
        {"\"_moneySO\": \"CoinLootSO\"", "\"_moneySO\": \"Coins\"", "notRepeatable: \"_moneySO\" names no loot"},
        {"\"groups\"", "\"grups\"", "root: missing \"groups\""},
    };
    for (const Case& c : cases) {
        std::string bad = text;
        // Only the first match is replaced. A from that is no longer in the file ends the whole
        // test here, instead of sending unbroken content to Parse.
        const size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        bad.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_EQ(BoxContent::Parse(bad, *catalogue, error), nullptr) << c.error;
        // A substring match, so more text may surround the message; the path is spelled out and
        // must agree with kFile.
        EXPECT_NE(error.find("Box content: economy/boxes.json: " + c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Tolvern
