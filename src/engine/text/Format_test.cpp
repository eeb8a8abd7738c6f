/*
 * Exercises composite formatting, Str and the enum tables together, using small sample types. The
 * samples live outside the engine namespace, so their registrations and ToString functions must be
 * found through the argument's own namespace, as they would be for any type declared elsewhere.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Exceptions.h"

namespace formattest {

// The implicit values 0 to 3 matter: the tests below cast and parse these numbers.
enum class Mode { Tutorial, TeamBrawl, RoyalBattle, Deathmatch };
TOLVERN_ENUM(Mode, Tutorial, TeamBrawl, RoyalBattle, Deathmatch)

enum Sides : int { None = 0, Left = 1, Right = 2, Top = 4 };
TOLVERN_FLAGS_ENUM(Sides, None, Left, Right, Top)

enum class Plain { A, B };  // not registered

struct Point {
    int x, y;
};
// Takes the item's format and applies it to both coordinates. The call is qualified because the
// overloads in this namespace would hide the engine's.
std::string ToString(const Point& p, std::string_view format) {
    return "<" + engine::ToString(p.x, format) + ";" + engine::ToString(p.y, format) + ">";
}

struct Tag {};
// Has no format parameter, which covers the fallback for types with only a plain ToString.
std::string ToString(const Tag&) {
    return "tag";
}

}  // namespace formattest

namespace engine {
namespace {

using formattest::Mode;
using formattest::Sides;

TEST(Format, CompositeItems) {
    EXPECT_EQ(Format("{0} and {1}", 1, "two"), "1 and two");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', 'b'), "bab");
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The midpoint 2.25 rounds away from zero to 2.3, and then one blank fills the width of four.
    EXPECT_EQ(Format("[{0,4:F1}]", 2.25), "[ 2.3]");
    // Six bytes in UTF-8 but two units, so a single blank is added.
    EXPECT_EQ(Format("[{0,3}]", "日本"), "[ 日本]");  // width counts UTF-16 units
    EXPECT_EQ(Format("{0:D3}|{0:X}", 26), "026|1A");
    EXPECT_EQ(Format("{0:0.00}", 0.8f), "0.80");
    // Prints as a float; widened to double, the value would show extra digits.
    EXPECT_EQ(Format("{0}", 0.8f), "0.8");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("[{0}]", nullptr), "[]");
    EXPECT_EQ(Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
    EXPECT_EQ(Format("[{0}]", std::optional<int>()), "[]");
    EXPECT_EQ(Format("[{0}]", std::optional<int>(3)), "[3]");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, BadCompositeTextThrows) {
    // "{1}" is well formed but there is only one argument; the others break the syntax.
    for (const char* bad : {"{1}", "{", "}", "{0", "{a}", "{0,}", "{0:F2", "x}y", "{-1}"}) {
        EXPECT_THROW(Format(bad, 1), FormatException) << bad;
    }
}

TEST(Format, EnumsPrintByName) {
    EXPECT_EQ(Format("{0}", Mode::RoyalBattle), "RoyalBattle");
    EXPECT_EQ(Format("{0}", static_cast<Mode>(7)), "7");
    EXPECT_EQ(Format("{0:D}", Mode::Deathmatch), "3");
    // The value is 1 | 4 = 5, which has no name of its own and is split into its flags.
    EXPECT_EQ(Format("{0}", static_cast<Sides>(formattest::Left | formattest::Top)), "Left, Top");
    EXPECT_EQ(Format("{0}", formattest::None), "None");
    // No member covers bit 8, so the number is printed.
    EXPECT_EQ(Format("{0}", static_cast<Sides>(8)), "8");
    EXPECT_EQ(Format("{0}", formattest::Plain::B), "1");
    EXPECT_EQ(Str(Mode::TeamBrawl), "TeamBrawl");
}

TEST(Format, EnumParse) {
    EXPECT_EQ(Enum::Parse<Mode>("TeamBrawl"), Mode::TeamBrawl);
    EXPECT_EQ(Enum::Parse<Mode>(" teambrawl ", true), Mode::TeamBrawl);
    EXPECT_EQ(Enum::Parse<Mode>("2"), Mode::RoyalBattle);
    EXPECT_EQ(Enum::Parse<Sides>("Left, Right"), static_cast<Sides>(3));
    try {
        Enum::Parse<Mode>("teambrawl");
        // Reached only if Parse fails to throw.
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Requested value 'teambrawl' was not found.");
    }
    // Starts at a non-zero member, so the check after the failed parse shows that it was reset.
    Mode m = Mode::Deathmatch;
    EXPECT_FALSE(Enum::TryParse("", m));
    EXPECT_EQ(m, Mode::Tutorial);
    EXPECT_TRUE(Enum::IsDefined(Mode::Deathmatch));
    EXPECT_FALSE(Enum::IsDefined(static_cast<Mode>(9)));
    EXPECT_EQ(Enum::GetNames<Mode>().size(), 4u);
}

TEST(Format, ObjectsPrintTheirOwnText) {
    formattest::Point p{3, 4};
    EXPECT_EQ(Format("{0}", p), "<3;4>");
    // "D2" reaches each coordinate, giving 03 and 04.
    EXPECT_EQ(Format("{0:D2}", p), "<03;04>");
    EXPECT_EQ(Format("{0}", formattest::Tag{}), "tag");
    EXPECT_EQ(Str(p), "<3;4>");
}

TEST(Format, MathTypes) {
    EXPECT_EQ(Format("{0}", Vector3(1, -2.5f, 0.125f)), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(Format("{0:F1}", Vector3(0, -1, 0)), "(0.0, -1.0, 0.0)");
    EXPECT_EQ(Format("{0}", Vector2(0.5f, 2)), "(0.50, 2.00)");
    EXPECT_EQ(Format("{0}", Color(1, 0, 0.5f, 1)), "RGBA(1.000, 0.000, 0.500, 1.000)");
    // The second argument is the full size, so extents print as half of it.
    EXPECT_EQ(Str(Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2))),
              "Center: (0.00, 1.00, 0.00), Extents: (1.00, 1.00, 1.00)");
}

}  // namespace
}  // namespace engine
