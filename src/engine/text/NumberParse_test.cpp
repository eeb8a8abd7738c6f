/*
 * Runs the number parsers against tables of texts, each paired with the outcome and value it must
 * give. Outcome_ turns a throwing call into an enum value, so one row can check both the throwing
 * parser and its Try twin. Integers and floating point have a test each; the second also picks a
 * culture per row, since the separators change what a text means.
 */
#include "engine/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// How a parse ended: a value, a FormatException or an OverflowException.
enum class Outcome { Ok, Format, Overflow };

// Runs the callable and reports how it ended. A parsed value has to leave through a captured
// variable, because the callable's return value is dropped. Any other exception type passes
// through to the test framework.
template <class F>
Outcome Outcome_(F&& parse) {
    try {
        parse();
        return Outcome::Ok;
    } catch (const OverflowException&) {
        return Outcome::Overflow;
    } catch (const FormatException& e) {
        // Checked here so that every malformed row also pins the message text.
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
        return Outcome::Format;
    }
}

TEST(NumberParse, Integers) {
    struct Case {
        const char* text;
        Outcome outcome;
        // Compared only when the outcome is Ok; failing rows carry a 0 as filler.
        long long value;
    };
    // The int limits sit next to their first value outside: 2147483647 parses, 2147483648
    // overflows. Digits too long even for 64 bits must still report overflow, not a format error.
    const Case ints[] = {
        {"42", Outcome::Ok, 42},
        {" \t42\r\n", Outcome::Ok, 42},
        {"+7", Outcome::Ok, 7},
        {"-2147483648", Outcome::Ok, -2147483648LL},
        {"2147483647", Outcome::Ok, 2147483647},
        {"2147483648", Outcome::Overflow, 0},
        {"99999999999999999999999", Outcome::Overflow, 0},
        {"", Outcome::Format, 0},
        {"   ", Outcome::Format, 0},
        {"-", Outcome::Format, 0},
        {"12a", Outcome::Format, 0},
        {"1 2", Outcome::Format, 0},
        {"1.0", Outcome::Format, 0},
        {"0x10", Outcome::Format, 0},
        {"--1", Outcome::Format, 0},
    };
    for (const Case& c : ints) {
        int v = -1;
        EXPECT_EQ(Outcome_([&] { v = ParseInt(c.text); }), c.outcome) << c.text;
        if (c.outcome == Outcome::Ok) { EXPECT_EQ(v, c.value) << c.text; }
        // Starts at -1 so that the 0 expected after a failure proves the parser wrote to it.
        int t = -1;
        EXPECT_EQ(TryParseInt(c.text, t), c.outcome == Outcome::Ok) << c.text;
        EXPECT_EQ(t, c.outcome == Outcome::Ok ? c.value : 0) << c.text;
    }
    // A minus sign is valid syntax for an unsigned, so "-1" is out of range rather than malformed,
    // and "-0" is simply 0.
    const Case uints[] = {
        {"4294967295", Outcome::Ok, 4294967295LL},
        {"4294967296", Outcome::Overflow, 0},
        {"-1", Outcome::Overflow, 0},
        {"-0", Outcome::Ok, 0},
        {"x", Outcome::Format, 0},
    };
    for (const Case& c : uints) {
        unsigned v = 0;
        EXPECT_EQ(Outcome_([&] { v = ParseUInt(c.text); }), c.outcome) << c.text;
        if (c.outcome == Outcome::Ok) { EXPECT_EQ(v, c.value) << c.text; }
    }
    EXPECT_EQ(ParseLong("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(Outcome_([] { ParseLong("9223372036854775808"); }), Outcome::Overflow);
    // Outcome_ does not look at overflow messages, so the Int32 wording is checked separately.
    try {
        ParseInt("3000000000");
    } catch (const OverflowException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

TEST(NumberParse, FloatingPoint) {
    const CultureInfo& inv = CultureInfo::InvariantCulture();
    const CultureInfo& de = CultureInfo::GetCultureInfo("de-DE");
    struct Case {
        const char* text;
        const CultureInfo* culture;
        Outcome outcome;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Rows point at their culture because the same text can differ: "1.5" is 1.5 in the invariant
    // culture but 15 in de-DE. "1e400" overflows a double, while the written word "Infinity" is a
    // legal value.
    const Case cases[] = {
        {"1.5", &inv, Outcome::Ok, 1.5},        {" -0.25 ", &inv, Outcome::Ok, -0.25},
        {"1e3", &inv, Outcome::Ok, 1000},       {"2.5E-2", &inv, Outcome::Ok, 0.025},
        {".5", &inv, Outcome::Ok, 0.5},         {"1.", &inv, Outcome::Ok, 1},
        {"1,000.5", &inv, Outcome::Ok, 1000.5}, {"Infinity", &inv, Outcome::Ok, inf},
        {"-infinity", &inv, Outcome::Ok, -inf}, {"1,5", &de, Outcome::Ok, 1.5},
        {"1.5", &de, Outcome::Ok, 15},  // '.' groups digits there
        {"abc", &inv, Outcome::Format, 0},      {".", &inv, Outcome::Format, 0},
        {"1e", &inv, Outcome::Format, 0},       {"1.2.3", &inv, Outcome::Format, 0},
        {"0x1p3", &inv, Outcome::Format, 0},    {"", &inv, Outcome::Format, 0},
        {"1e400", &inv, Outcome::Overflow, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(Outcome_([&] { v = ParseDouble(c.text, *c.culture); }), c.outcome) << c.text;
        if (c.outcome == Outcome::Ok) { EXPECT_EQ(v, c.value) << c.text; }
        double t = 7;
        EXPECT_EQ(TryParseDouble(c.text, t, *c.culture), c.outcome == Outcome::Ok) << c.text;
    }
    // NaN compares unequal to itself, so it cannot be a table row checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ParseDouble("NaN", inv)));
    EXPECT_EQ(ParseFloat("0.8", inv), 0.8f);
    // 1e39 fits a double but is beyond the float maximum of about 3.4e38, so the range check must
    // be made for float.
    EXPECT_EQ(Outcome_([] { ParseFloat("1e39", CultureInfo::InvariantCulture()); }), Outcome::Overflow);
    float f = 1;
    EXPECT_FALSE(TryParseFloat("1e39", f, inv));
    EXPECT_EQ(f, 0.0f);
}

}  // namespace
}  // namespace engine
