// The localisation table's CSV reading and its lookups.
#include "ui/localisation/LocalizationTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {
namespace {

// The reading tests use this bare table, without any component; the scene test uses the
// component's own table instead.
class LocalizationTableTest : public engine::testing::EngineTest {
protected:
    LocalizationTable table;
};

// Quoting, line ends and short rows, read the way a spreadsheet writes them.
TEST_F(LocalizationTableTest, ReadsQuotedFieldsLineEndsAndShortRows) {
    // Covers a byte-order mark, both line ends, a blank line, a short row and a last row without
    // LF. The comma in the quoted note must not shift the columns after it, and the four quotes in
    // the ko column stand for a single quote character.
    const std::string csv =
        "\xEF\xBB\xBFkey,note,en,ja,ko\r\n"
        "a.crlf,,Alpha,アルファ,알파\r\n"
        "a.lf,x,Beta,ベータ,베타\n"
        "a.quoted,\"n, 1\",\"Red, blue\",\"Say \"\"hi\"\"\",\"\"\"\"\n"
        "\n"
        "a.short,,Only English\n"
        "a.nolf,,Gamma,ガンマ,감마";
    // Seven lines, less the header and the blank one, leave five rows.
    EXPECT_EQ(table.ReadExcele(csv), 5);
    const struct {
        const char* key;
        Locale locale;
        const char* text;
    } cases[] = {
        {"a.crlf", Locale::ko, "알파"},          {"a.lf", Locale::ko, "베타"},
        {"a.lf", Locale::ja, "ベータ"},          {"a.quoted", Locale::en, "Red, blue"},
        {"a.quoted", Locale::ja, "Say \"hi\""},  {"a.quoted", Locale::ko, "\""},
        {"a.short", Locale::ja, "Only English"}, {"a.short", Locale::ko, "Only English"},
        {"a.nolf", Locale::ko, "감마"},          {"a. crlf", Locale::en, "Alpha"},
    };
    // The a.short cases ask for ja before ko. The order matters to the log count below, since only
    // the first missing language of a key is reported.
    for (const auto& c : cases) EXPECT_EQ(table.GetText(c.key, c.locale), c.text) << c.key;
    // The header is skipped by its position, so its first field does not become a key.
    EXPECT_FALSE(table.Contains("key"));
    EXPECT_EQ(logs().Count("has no ja text"), 1);  // once per key, however often asked
    table.GetText("a.short", Locale::ja);
    EXPECT_EQ(logs().Count("has no ja text"), 1);
}

// A row that cannot be read is skipped with its line number; the rows after it load.
TEST_F(LocalizationTableTest, SkipsBadRowsAndKeepsTheRest) {
    const std::string csv =
        "key,note,en,ja,ko\n"
        "b.first,,One,イチ,일\n"
        "b.open,,\"never closed,ja,ko\n"
        "b.stray,,a\"b,ja,ko\n"
        "b.after,,\"x\"y,ja,ko\n"
        "b.six,,1,2,3,4\n"
        ",,no key,ja,ko\n"
        "b.empty,,,ja,ko\n"
        "b.first,,Again,ja,ko\n"
        "b.last,,Last,ラスト,마지막\n";
    EXPECT_EQ(table.ReadExcele(csv), 2);
    EXPECT_EQ(table.GetText("b.first", Locale::en), "One");
    EXPECT_EQ(table.GetText("b.last", Locale::ja), "ラスト");
    for (int line = 3; line <= 9; ++line)
        EXPECT_TRUE(logs().Contains("line " + std::to_string(line) + " skipped")) << line;
    // The row right after the bad ones loads without a warning.
    EXPECT_FALSE(logs().Contains("line 10"));
}

// Covers the answer for an unknown key and the sets and rows that a second read clears.
TEST_F(LocalizationTableTest, MissingKeyShowsItselfAndIsLoggedOnce) {
    table.ReadExcele("key,note,en,ja,ko\nc.one,,One,イチ,일\n");
    EXPECT_EQ(table.GetText("c.none", Locale::ja), "c.none");
    // Dropping the blank gives "c.none" again, so this lookup adds no second warning.
    EXPECT_EQ(table.GetText("c. none", Locale::en), "c.none");
    EXPECT_EQ(logs().Count("no text for the key"), 1);
    table.ReadExcele("key,note,en,ja,ko\n");  // a new read forgets what it reported
    // The header-only read also removed the c.one row, so its key now comes back as the answer.
    EXPECT_TRUE(table.GetText("c.one", Locale::en) == "c.one");
}

// The shipped table holds every key the code builds or names, in all three languages.
TEST_F(LocalizationTableTest, ShippedTableHasEveryKnownKeyInEveryLanguage) {
    // An assert, as an empty table would make each check after it fail as well.
    ASSERT_GT(table.ReadExcele(engine::Resources::ReadAllText("ui/localisation.csv")), 0);
    EXPECT_FALSE(logs().Contains("skipped"));
    // Lookups are exact, so the mixed-case keys must be in the table as written. "anywindow." is
    // what that prefix gives when joined with an empty item name.
    const char* keys[] = {"gamescreen.loading", "gamescreen.gameplay_players_left",
                          "gamescreen.waiting_for_player_connection", "gamescreen.level_finish_win_victory",
                          "gamescreen.level_finish_you_lose", "gamescreen.royal_finish",
                          "gameplay_kills_combo_double", "gameplay_kills_combo_triple",
                          "gameplay_kills_combo_ultra", "gameplay_kills_combo_rampage",
                          "battle_menu.reach_n_trophies_to_unlock", "shop.anysection.offer_get_free",
                          "gamescreen.settings_discord", "gamescreen.settings_open_discord", "gamescreen.no_connection",
                          "lootbox", "shop.skinbox_lot", "trophy_road.reward_in_cards", "anywindow.coins_currency",
                          "anywindow.tokens_resource", "anywindow.cartridge", "anywindow.lvl", "anywindow.",
                          "anywindow.paint_blue", "SkinBox", "HeroWay", "LootBox",
                          "weapon_card.weapon_name_pistol", "weapon_card.weapon_name_automatic_sniper_rifle",
                          "invetory.cloth_name_street_jacket", "invetory.cloth_name_top_hat"};
    for (const char* key : keys) {
        // Checked before the texts, because a missing key would read as itself.
        ASSERT_TRUE(table.Contains(key)) << key;
        for (Locale l : {Locale::en, Locale::ja, Locale::ko}) EXPECT_NE(table.GetText(key, l), key) << key;
    }
    // A missing ja or ko text reads as English and would pass the comparison above; the warning is
    // what reveals it.
    EXPECT_FALSE(logs().Contains("English is shown"));
    EXPECT_NE(table.GetText("battle_menu.reach_n_trophies_to_unlock", Locale::ja).find("50"), std::string::npos);
    // Every translation must keep the {n} placeholder.
    for (Locale l : {Locale::en, Locale::ja, Locale::ko})
        EXPECT_NE(table.GetText("shop.anysection.offer_get_free", l).find("{n}"), std::string::npos);
}

// The keys the shipped content makes the menus build: every gun's name and description, every
// skin's name (the inventory's slots and the roulette's strip), and where a locked item is found.
TEST_F(LocalizationTableTest, ShippedTableHasTheKeysTheShippedContentBuilds) {
    ASSERT_GT(table.ReadExcele(engine::Resources::ReadAllText("ui/localisation.csv")), 0);
    const auto items = nlohmann::json::parse(engine::Resources::ReadAllText("economy/items.json"));
    // These three keys are fixed; the loop below adds those that depend on the items.
    std::vector<std::string> keys = {"anywindow.find_in_skinbox", "anywindow.find_in_heroway", "anywindow.find_in_lootbox"};
    // Must stay in step with the change LocalizationHelper::GetLocalizatedString makes to item
    // names, or the test checks keys that the labels do not ask for.
    auto name = [](std::string text) {  // as the menus build a key from an item's name
        for (char& c : text) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    int guns = 0, skins = 0;
    for (const auto& item : items.at("_items")) {
        const std::string cls = item.at("class").get<std::string>(), loot = item.at("_lootName").get<std::string>();
        // An item counts as a gun if it has this field, whatever its class, and gives two keys:
        // "Top Gun" would need weapon_name_top_gun and weapon_description_top_gun.
        if (item.contains("_weaponType")) {
            ++guns;
            keys.push_back("weapon_card.weapon_name_" + name(loot));
            keys.push_back("weapon_card.weapon_description_" + name(loot));
        } else if ((cls == "HeadShopItem" || cls == "BodyShopItem") && name(loot) != "default") {
            // Items named "default", in any letter case, are left out and need no text.
            ++skins;
            keys.push_back("invetory.cloth_name_" + name(loot));
        }
    }
    // An exact count: adding or removing a gun in the items file means changing this number.
    // Together with the skin count it also shows that the loop really found items.
    EXPECT_EQ(guns, 13);
    EXPECT_GT(skins, 10);
    for (const std::string& key : keys) {
        ASSERT_TRUE(table.Contains(key)) << key;
        for (Locale l : {Locale::en, Locale::ja, Locale::ko}) EXPECT_NE(table.GetText(key, l), key) << key;
    }
    EXPECT_FALSE(logs().Contains("English is shown"));
}

// Scene texts: registered texts redraw on a language change, in the language's font; a
// dynamic text keeps its item; a label-less text logs and is skipped.
TEST_F(LocalizationTableTest, SceneTextsFollowTheLanguage) {
    auto* owner = engine::GameObject::Create("Fonts")->AddComponent<FontLocalization>();
    // Replaces whatever the component loaded on creation, so the test depends only on these two
    // rows.
    owner->_localizationSettings.ReadExcele(
        "key,note,en,ja,ko\nd.play,,Play,プレイ,플레이\nweapon_card.weapon_name_machine_gun,,Machine gun,マシンガン,기관총\n");
    // Created ahead of the texts, because a text registers in its Start only if a container
    // already exists.
    engine::GameObject::Create("Container")->AddComponent<TextEventSceneContainer>();
    auto* a = engine::GameObject::Create("A");
    auto* label = a->AddComponent<engine::Text>();
    auto* fixed = a->AddComponent<StaticTextEvent>();
    fixed->_keyName = "d.play";
    fixed->_nValue = "3 ";
    auto* b = engine::GameObject::Create("B");
    auto* itemLabel = b->AddComponent<engine::Text>();
    auto* item = b->AddComponent<DynamicTextEvent>();
    item->_keyName = "weapon_card.weapon_name_";
    // Upper case and a blank on purpose: joined to the prefix it must become "machine_gun".
    item->_itemID = "MACHINE GUN";
    item->_fontType = FontType::NORMAL;
    // No Text component here, so its first draw logs the missing label and does nothing else.
    auto* lost = engine::GameObject::Create("NoLabel")->AddComponent<StaticTextEvent>();
    lost->_keyName = "d.play";
    // The keys and items are set before this frame, in which the texts start, register and draw
    // themselves.
    StepFrame();
    EXPECT_EQ(label->text(), "3 Play");
    EXPECT_EQ(itemLabel->text(), "Machine gun");
    EXPECT_EQ(logs().Count("the localised label is missing"), 1);

    // "kr" selects ko and raises the event; the container passes it on, and both labels redraw
    // without another frame.
    FontLocalization::Localization("kr");
    EXPECT_EQ(label->text(), "3 플레이");
    EXPECT_EQ(label->font, "Outline_ko");
    EXPECT_EQ(itemLabel->text(), "기관총");
    // The same language gives a different font here, because this text asks for the NORMAL kind.
    EXPECT_EQ(itemLabel->font, "Normal_ko");
    FontLocalization::Localization("JA");  // codes are case-sensitive
    EXPECT_EQ(label->text(), "3 Play");
    // The container keeps its entry for this text; the handle reads null after the destruction,
    // and the next change must skip it.
    engine::Object::Destroy(b);
    StepFrame();
    FontLocalization::Localization("ja");
    // The surviving text still follows the language after its neighbour is gone.
    EXPECT_EQ(label->text(), "3 プレイ");
}

}  // namespace
}  // namespace Tolvern
