/*
 * Checks both JSON dialects and the dynamic dump against literal expected text, so a change in
 * spacing, member order or number form fails a test. The records in jsontest list their members
 * through Reflect, and both dialects walk that one list but pick different members from it. Sample
 * supplies the filled record that the writing and round-trip tests start from. Most error cases go
 * through JsonConvert, with a few for JsonUtility where its rules are stricter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/JsonConvert.h"
#include "engine/codec/JsonUtility.h"
#include "engine/collections/Dictionary.h"

namespace jsontest {

// The values run from 0 to 2, so TeamBrawl is written as 1 when it is a member's value, but as
// "TeamBrawl" when it is a dictionary key.
enum class Mode { Tutorial, TeamBrawl, RoyalBattle };
TOLVERN_ENUM(Mode, Tutorial, TeamBrawl, RoyalBattle)

struct Item {
    int Id = 0;
    float Weight = 0;
    static constexpr auto Reflect() {
        using T = Item;
        return engine::Members(TOLVERN_FIELD(Id), TOLVERN_FIELD(Weight));
    }
};

// Holds one member of each kind the dialects treat differently. Several defaults are not zero, so
// a test can tell a member that kept its default from one that was reset.
struct Record {
    int Count = 5;
    bool On = true;
    float Volume = 0.8f;
    double Ratio = 1;
    std::string Name = "def";
    Mode LastMode = Mode::TeamBrawl;
    std::vector<Item> Items;
    engine::Dictionary<Mode, bool> Seen;
    std::map<int, int> Levels;
    std::optional<Item> Extra;
    // Only the utility dialect writes this one; _private below is written by neither.
    int _hidden = 7;
    int _private = 3;
    // A property computed from Count, listed last. Sample's Count of 2 writes Total 4, and reading
    // that back sets Count to 4 / 2 = 2, so the round trip agrees with itself.
    int Total() const { return Count * 2; }
    void SetTotal(int v) { Count = v / 2; }
    static constexpr auto Reflect() {
        using T = Record;
        return engine::Members(TOLVERN_FIELD(Count), TOLVERN_FIELD(On), TOLVERN_FIELD(Volume),
                               TOLVERN_FIELD(Ratio), TOLVERN_FIELD(Name), TOLVERN_FIELD(LastMode),
                               TOLVERN_FIELD(Items), TOLVERN_FIELD(Seen), TOLVERN_FIELD(Levels),
                               TOLVERN_FIELD(Extra),
                               engine::Field("_hidden", &T::_hidden, engine::Visibility::SerializedPrivate),
                               engine::Field("_private", &T::_private, engine::Visibility::Private),
                               engine::Property("Total", &T::Total, &T::SetTotal));
    }
};

// Nests engine math types in a record, to check how they are laid out by the utility dialect.
struct Shape {
    engine::Bounds Box;
    engine::Vector3 At;
    static constexpr auto Reflect() {
        using T = Shape;
        return engine::Members(TOLVERN_FIELD(Box), TOLVERN_FIELD(At));
    }
};

}  // namespace jsontest

namespace engine {
namespace {

using jsontest::Item;
using jsontest::Mode;
using jsontest::Record;

// Leaves Extra empty on purpose: the general dialect writes it as null and the utility dialect as
// a default Item.
Record Sample() {
    Record r;
    r.Count = 2;
    r.Items = {{1, 1.0f}, {2, 0.1f}};
    r.Seen[Mode::RoyalBattle] = false;  // insertion order is kept
    r.Seen[Mode::TeamBrawl] = true;
    r.Levels[3] = 2;
    r.Name = "a\"b\\c\n\x01日本";
    return r;
}

TEST(JsonConvert, WritesPublicMembersInOrderWithRuntimeNumberText) {
    EXPECT_EQ(JsonConvert::SerializeObject(Sample()),
              "{\"Count\":2,\"On\":true,\"Volume\":0.8,\"Ratio\":1.0,\"Name\":\"a\\\"b\\\\c\\n\\u0001日本\","
              "\"LastMode\":1,\"Items\":[{\"Id\":1,\"Weight\":1.0},{\"Id\":2,\"Weight\":0.1}],"
              "\"Seen\":{\"RoyalBattle\":false,\"TeamBrawl\":true},\"Levels\":{\"3\":2},\"Extra\":null,"
              "\"Total\":4}");
    // The exponent already marks the number as floating point, so no ".0" is added.
    EXPECT_EQ(JsonWriter::DoubleText(1e15), "1E+15");
    EXPECT_EQ(JsonWriter::FloatText(-0.25f), "-0.25");
    EXPECT_EQ(JsonWriter::Quote("\xff"), "\"\xEF\xBF\xBD\"");
    // JSON has no literal for infinity, so it travels as quoted text and the reader must turn that
    // text back into the same float.
    Item odd{1, std::numeric_limits<float>::infinity()};
    std::string text = JsonConvert::SerializeObject(odd);
    EXPECT_EQ(text, "{\"Id\":1,\"Weight\":\"Infinity\"}");
    EXPECT_EQ(JsonConvert::DeserializeObject<Item>(text).Weight, odd.Weight);
}

TEST(JsonConvert, RoundTripsAndReadsLeniently) {
    Record back = JsonConvert::DeserializeObject<Record>(JsonConvert::SerializeObject(Sample()));
    EXPECT_EQ(back.Count, 2);
    EXPECT_EQ(back.Name, Sample().Name);
    ASSERT_EQ(back.Items.size(), 2u);
    // Compares exactly: the shortest text "0.1" must give back the very same float.
    EXPECT_EQ(back.Items[1].Weight, 0.1f);
    EXPECT_TRUE(back.Seen.At(Mode::TeamBrawl));
    // RoyalBattle was inserted first although its number is higher, so this fails if the keys come
    // back sorted.
    EXPECT_EQ(back.Seen.Keys(), (std::vector<Mode>{Mode::RoyalBattle, Mode::TeamBrawl}));
    EXPECT_EQ(back.Levels.at(3), 2);
    EXPECT_FALSE(back.Extra.has_value());

    // Any order, case-insensitive names, unknown ignored, missing keep defaults, enum names.
    Record r = JsonConvert::DeserializeObject<Record>(
        R"({"name":"x","Unknown":[1,2],"LASTMODE":"royalbattle","Extra":{"Id":9},"Count":"12"})");
    EXPECT_EQ(r.Name, "x");
    EXPECT_EQ(r.LastMode, Mode::RoyalBattle);
    // The general dialect accepts a number given as text; the utility dialect throws on the same
    // input further down.
    EXPECT_EQ(r.Count, 12);
    EXPECT_EQ(r.Volume, 0.8f);
    ASSERT_TRUE(r.Extra.has_value());
    EXPECT_EQ(r.Extra->Id, 9);
    EXPECT_EQ(r._hidden, 7);

    // An exact match wins over a case-insensitive one.
    EXPECT_EQ(JsonConvert::DeserializeObject<Record>(R"({"count":1,"Count":2})").Count, 2);
    // Both texts stop before any member is read, so Count shows the default of 5.
    EXPECT_EQ(JsonConvert::DeserializeObject<Record>("").Count, 5);
    EXPECT_EQ(JsonConvert::DeserializeObject<Record>("null").Count, 5);
}

TEST(JsonDialects, BadTextAndWrongTypesThrow) {
    // Mixes broken syntax, wrong root kinds, wrong member types, unknown enum names and numbers
    // that don't fit: 99999999999 is above the int limit of 2147483647.
    const char* bad[] = {
        "{",
        "{\"Count\":}",
        "[1,2]",
        "42",
        "{\"Count\":1.5}",
        "{\"Count\":\"many\"}",
        "{\"Count\":99999999999}",
        "{\"Count\":null}",
        "{\"On\":1}",
        "{\"Name\":5}",
        "{\"Items\":{}}",
        "{\"Items\":[{\"Id\":\"x\"}]}",
        "{\"Seen\":{\"Nope\":true}}",
        "{\"Levels\":{\"x\":1}}",
        "{\"LastMode\":\"Nope\"}",
        "{\"LastMode\":99999999999}",
        "{\"Volume\":[]}",
        "\xff",
    };
    for (const char* text : bad) {
        EXPECT_THROW(JsonConvert::DeserializeObject<Record>(text), JsonException) << text;
    }
    // The loop above already asserts that this text throws. Here the message matters: it must
    // carry the path to the bad member, index included.
    try {
        JsonConvert::DeserializeObject<Record>("{\"Items\":[{\"Id\":\"x\"}]}");
    } catch (const JsonException& e) {
        EXPECT_NE(std::string(e.what()).find("Items[0].Id"), std::string::npos) << e.what();
    }
    EXPECT_THROW(JsonUtility::FromJson<Record>("{\"Count\":\"12\"}"), JsonException);
    EXPECT_THROW(JsonUtility::FromJson<Record>("{\"Count\":"), JsonException);
}

// Against the general form, Seen, Levels and Total are gone, the empty Extra becomes a record of
// zeros, and _hidden appears.
TEST(JsonUtility, FieldsOnlyWithPrettyForm) {
    Record r = Sample();
    r.Name = "n";
    r.Items = {{1, 2.5f}};
    EXPECT_EQ(JsonUtility::ToJson(r),
              "{\"Count\":2,\"On\":true,\"Volume\":0.8,\"Ratio\":1.0,\"Name\":\"n\",\"LastMode\":1,"
              "\"Items\":[{\"Id\":1,\"Weight\":2.5}],\"Extra\":{\"Id\":0,\"Weight\":0.0},\"_hidden\":7}");
    // An empty list must stay "[]" in the indented form, while the members of Extra sit two levels
    // deep, at 8 spaces.
    r.Items.clear();
    r.Extra = Item{4, 1};
    EXPECT_EQ(JsonUtility::ToJson(r, true),
              "{\n    \"Count\": 2,\n    \"On\": true,\n    \"Volume\": 0.8,\n    \"Ratio\": 1.0,\n"
              "    \"Name\": \"n\",\n    \"LastMode\": 1,\n    \"Items\": [],\n"
              "    \"Extra\": {\n        \"Id\": 4,\n        \"Weight\": 1.0\n    },\n    \"_hidden\": 7\n}");
    // Exact names only; private serialised fields read back.
    Record back = JsonUtility::FromJson<Record>(R"({"count":40,"_hidden":1,"Name":null})");
    // "count" differs from Count in case, so the 40 is ignored and the default stays.
    EXPECT_EQ(back.Count, 5);
    EXPECT_EQ(back._hidden, 1);
    EXPECT_EQ(back.Name, "");
}

TEST(JsonUtility, MathTypes) {
    jsontest::Shape s;
    // The second argument is the full size, so 2 on each axis is stored and written as an extent
    // of 1.
    s.Box = Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2));
    s.At = Vector3(0.5f, 0, -1);
    std::string text = JsonUtility::ToJson(s);
    EXPECT_EQ(text,
              "{\"Box\":{\"m_Center\":{\"x\":1.0,\"y\":2.0,\"z\":3.0},\"m_Extent\":{\"x\":1.0,\"y\":1.0,"
              "\"z\":1.0}},"
              "\"At\":{\"x\":0.5,\"y\":0.0,\"z\":-1.0}}");
    jsontest::Shape back = JsonUtility::FromJson<jsontest::Shape>(text);
    EXPECT_EQ(back.Box.extents.x, 1.0f);
    EXPECT_EQ(back.At.z, -1.0f);
}

}  // namespace
}  // namespace engine

#include "engine/codec/JsonDump.h"

namespace engine {
namespace {

// Number kinds survive parsing: 1 stays an integer, while 0.0 and 1e20 are doubles and print as
// 0.0 and 1E+20. "b" before "a" shows that members aren't sorted.
TEST(JsonDump, DynamicValuesUseOurNumberText) {
    auto v = json::Parse(R"({"b":1,"a":[0.0,2.5,1e20,-3],"s":"x\"y","n":null,"t":true,"o":{}})");
    EXPECT_EQ(JsonDump(v), R"({"b":1,"a":[0.0,2.5,1E+20,-3],"s":"x\"y","n":null,"t":true,"o":{}})");
    nlohmann::ordered_json made;
    // Widening 0.8f to double exposes the float's rounding, so the shortest double text is longer
    // than "0.8".
    made["f"] = static_cast<double>(0.8f);
    made["z"] = 0.0;
    made["i"] = 7;
    EXPECT_EQ(JsonDump(made, 2), "{\n  \"f\": 0.800000011920929,\n  \"z\": 0.0,\n  \"i\": 7\n}");
    EXPECT_EQ(JsonDump(nlohmann::ordered_json::array(), 2), "[]");
}

}  // namespace
}  // namespace engine
