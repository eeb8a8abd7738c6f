/*
 * Pins down the cloud copy's text form, its lookups by type and what Parse accepts, and also how
 * RemoteDataController cuts a long text into pieces. Whole texts are compared where member order
 * matters, since a comparison by key would not notice a change of order. Round trips go through
 * ToJson and Parse, so the two have to change together.
 */
#include "saves/CloudDataJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "saves/RemoteDataController.h"

using Tolvern::Saves::CloudDataJson;
using Tolvern::Saves::RemoteDataController;

TEST(CloudDataJson, WritesTheDocumentFormInInsertionOrder) {
    CloudDataJson c;
    // Empty maps are written as empty objects, not left out.
    EXPECT_EQ(c.ToJson(), R"({"RemoteStringData":{},"RemoteInitData":{},"RemoteFloatData":{}})");
    c.SetStringData("SettingsSave", "{\"v\":1}");
    c.SetIntData("GemsSave", 120);
    c.SetIntData("MoneySave", 5);
    c.SetFloatData("vol", 0.1f);
    c.SetFloatData("one", 1.0f);
    EXPECT_EQ(
        c.ToJson(),
        R"({"RemoteStringData":{"SettingsSave":"{\"v\":1}"},"RemoteInitData":{"GemsSave":120,"MoneySave":5},)"
        R"("RemoteFloatData":{"vol":0.1,"one":1.0}})");
    // A removed entry's place is taken by the next new key, as the original map did.
    c.RemoteInitData.Remove("GemsSave");
    c.SetIntData("Watch_Ad_Reward_3", 2);
    EXPECT_NE(c.ToJson().find(R"("RemoteInitData":{"Watch_Ad_Reward_3":2,"MoneySave":5})"),
              std::string::npos);

    auto back = CloudDataJson::Parse(c.ToJson());
    ASSERT_TRUE(back.has_value());
    // Parse inserts members in document order, so equal texts show that the order of all three
    // maps survived as well as the values.
    EXPECT_EQ(back->ToJson(), c.ToJson());
    // Exact equality is meant: the written 0.1 must round to the very same float.
    EXPECT_EQ(back->GetFloatData("vol", 0), 0.1f);
}

TEST(CloudDataJson, MapsAreIndependentAndDeleteTakesTheFirst) {
    CloudDataJson c;
    c.SetStringData("k", "s");
    c.SetIntData("k", 3);
    // Takes the string alone; the integer 3 under the same key stays, and a float lookup does not
    // fall back on it.
    c.DeleteKey("k");
    EXPECT_TRUE(c.HasKey("k"));
    EXPECT_EQ(c.GetStringData("k", "none"), "none");
    EXPECT_EQ(c.GetIntData("k", 0), 3);
    EXPECT_EQ(c.GetFloatData("k", -1.0f), -1.0f);
    c.DeleteAll();
    EXPECT_FALSE(c.HasKey("k"));
}

TEST(CloudDataJson, ParseAcceptsTheFormAndRefusesOthers) {
    struct Case {
        const char* text;
        bool parses;
        size_t ints;
    };
    // Both oversized integers are parsed as unsigned and refused as such. The larger would wrap to
    // -1 if it were read as signed first, so it guards the order of the checks in Parse.
    const Case cases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"null", true, 0},
        {R"({"RemoteInitData":{"a":1}})", true, 1},  // missing maps are empty
        {R"({"RemoteFloatData":{"f":2},"RemoteInitData":{"a":1,"b":-2}})", true, 2},
        {R"({"RemoteInitData":{"a":"x"}})", false, 0},
        {R"({"RemoteInitData":{"a":1.5}})", false, 0},
        {R"({"RemoteInitData":{"a":4294967296}})", false, 0},
        {R"({"RemoteInitData":{"a":18446744073709551615}})", false, 0},
        {R"({"RemoteStringData":[]})", false, 0},
        {"[1,2]", false, 0},
        {R"({"RemoteStringData":{"a":"b"})", false, 0},  // cut short
    };
    for (const Case& c : cases) {
        auto parsed = CloudDataJson::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text;
        if (parsed) {
            // The count is compared for accepted texts alone, so the zeros in the refused rows
            // carry no meaning.
            EXPECT_EQ(parsed->RemoteInitData.Count(), c.ints) << c.text;
        }
    }
}

TEST(CloudDataJson, PiecesCountUtf16UnitsAndNeverSplitAPair) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> bytes;
    };
    // A piece holds up to 63000 UTF-16 units, while the expected sizes are in bytes. After 62999
    // letters a pair would end at unit 63001, so it moves whole into a second piece of 4 bytes.
    // After 62998 it ends at exactly 63000 units, which are 62998 + 4 = 63002 bytes. With
    // three-byte characters a full piece is 63000 × 3 = 189000 bytes. An empty text still gives
    // one empty piece.
    const Case cases[] = {
        {"empty", "", {0}},
        {"exactly one piece", std::string(63000, 'a'), {63000}},
        {"one over", std::string(63001, 'a'), {63000, 1}},
        {"two full", std::string(126000, 'a'), {63000, 63000}},
        {"pair at the cut moves whole", std::string(62999, 'a') + emoji, {62999, 4}},
        {"pair just fits", std::string(62998, 'a') + emoji, {63002}},
        {"three-byte characters are one unit",
         [] {
             std::string s;
             for (int i = 0; i < 63001; ++i) s += "\xE5\xAD\x98";
             return s;
         }(),
         {189000, 3}},
    };
    for (const Case& c : cases) {
        auto pieces = RemoteDataController::SplitPieces(c.text);
        std::vector<size_t> sizes;
        std::string joined;
        for (auto& p : pieces) {
            sizes.push_back(p.size());
            joined += p;
        }
        EXPECT_EQ(sizes, c.bytes) << c.name;
        // Joining the pieces must give the text back, so no byte is lost or doubled at a cut.
        EXPECT_EQ(joined, c.text) << c.name;
    }
}

TEST(CloudDataJson, FloatsThatJsonHasNoNumberForStillReadBack) {
    CloudDataJson c;
    c.SetFloatData("inf", std::numeric_limits<float>::infinity());
    c.SetFloatData("-inf", -std::numeric_limits<float>::infinity());
    c.SetFloatData("nan", std::numeric_limits<float>::quiet_NaN());
    const std::string text = c.ToJson();
    EXPECT_NE(text.find(R"("RemoteFloatData":{"inf":"Infinity","-inf":"-Infinity","nan":"NaN"})"),
              std::string::npos)
        << text;
    auto back = CloudDataJson::Parse(text);
    ASSERT_TRUE(back.has_value()) << "a saved copy must load again";
    EXPECT_EQ(back->GetFloatData("inf", 0), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(back->GetFloatData("nan", 0)));

    // Beyond the float range a number reads as an infinity, which then saves and loads.
    auto big = CloudDataJson::Parse(R"({"RemoteFloatData":{"f":1e300,"g":-1e300}})");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->GetFloatData("g", 0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(CloudDataJson::Parse(big->ToJson()).has_value());
    EXPECT_FALSE(CloudDataJson::Parse(R"({"RemoteFloatData":{"f":"fast"}})").has_value());
    // Just past the largest float still rounds to it, and writes back the same way.
    auto edge = CloudDataJson::Parse(R"({"RemoteFloatData":{"g":-3.4028234e38}})");
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->GetFloatData("g", 0), -std::numeric_limits<float>::max());
    // The largest float is written as 3.4028235e38, slightly above its true value; the cast rounds
    // that back to the same float instead of an infinity, so a second round trip changes nothing.
    EXPECT_EQ(CloudDataJson::Parse(edge->ToJson())->ToJson(), edge->ToJson());
}
