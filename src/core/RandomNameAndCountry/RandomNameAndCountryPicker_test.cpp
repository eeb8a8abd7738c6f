/*
 * Checks the shipped name list, the two text helpers, the refusal of bad lists and the random
 * draw. The first and last tests use the shared cached list and so need the real data file, while
 * the failure cases call ReadNames with a temporary path and leave the cache alone.
 */
#include "core/RandomNameAndCountry/RandomNameAndCountryPicker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "core/Colors/FlagHolder.h"
#include "engine/math/Random.h"
#include "engine/ui/Sprite.h"
#include "support/TempDataFolder.h"

namespace {

using RandomNameAndCountry::Scripts::RandomNameAndCountryPicker;

TEST(RandomNameAndCountryPicker, ShippedNameListHas172NamesOf157) {
    const auto& names = RandomNameAndCountryPicker::nameList();
    ASSERT_EQ(names.size(), 172u);
    // The other 15 entries (172 - 157) repeat a name, which gives those names more chances in a
    // draw.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 157u);
    for (const auto& name : names) EXPECT_FALSE(name.empty());
}

TEST(RandomNameAndCountryPicker, TextRules) {
    struct Case {
        const char* in;
        const char* upperFirst;
        const char* countryName;
    };
    // "cn_flag2" separates the two rules: only the country name loses the underscore and the
    // digit. "日本jp" does too, since its first byte is no ASCII letter but its first remaining
    // letter is "j".
    const Case cases[] = {
        {"", "", ""},
        {"jp", "Jp", "Jp"},
        {"Kr", "Kr", "Kr"},
        {"cn_flag2", "Cn_flag2", "Cnflag"},
        {"123-_!", "123-_!", ""},
        {"日本jp", "日本jp", "Jp"},
        {"a", "A", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomNameAndCountryPicker::ToUpperFirstLetter(c.in), c.upperFirst) << c.in;
        EXPECT_EQ(RandomNameAndCountryPicker::CountryNameOf(c.in), c.countryName) << c.in;
    }
}

TEST(RandomNameAndCountryPicker, UnreadableNameListsGiveNoNames) {
    engine::testing::TempDataFolder dir;
    const std::string path = (dir.path() / "bot_names.json").string();
    // The first text has a good name before the number, so it fails if a partial list is returned.
    for (const char* text : {"{\"names\": [\"a\", 3]}", "not json", "{\"other\": []}"}) {
        std::ofstream(path) << text;
        EXPECT_TRUE(RandomNameAndCountryPicker::ReadNames(path).empty()) << text;
    }
    std::remove(path.c_str());
    EXPECT_TRUE(RandomNameAndCountryPicker::ReadNames(path).empty());
}

TEST(RandomNameAndCountryPicker, BotsGetAListedNameAndTheirFlagsCountry) {
    Tolvern::FlagHolder::LoadDefault();
    // The fixed seed makes the draws repeatable. With 5000 draws over 172 entries, each entry
    // comes up about 29 times on average, enough for the coverage checks at the end.
    engine::Random::InitState(17);
    const auto& names = RandomNameAndCountryPicker::nameList();
    std::set<std::string> seenNames, seenFlags;
    for (int i = 0; i < 5000; i++) {
        auto info = RandomNameAndCountryPicker::GetRandomPlayerInfo();
        ASSERT_NE(info.countrySprite, nullptr);
        EXPECT_EQ(info.countryName, RandomNameAndCountryPicker::CountryNameOf(info.countrySprite->name));
        EXPECT_NE(std::find(names.begin(), names.end(), info.playerName), names.end());
        seenNames.insert(info.playerName);
        seenFlags.insert(info.countrySprite->name);
    }
    EXPECT_EQ(seenNames.size(), 157u);  // every name can come out
    EXPECT_EQ(seenFlags.size(), Tolvern::FlagHolder::LoadDefault()->Sprites().size());
}

}  // namespace
