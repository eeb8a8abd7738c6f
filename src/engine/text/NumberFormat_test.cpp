/*
 * Checks number formatting against literal expected text, from default and standard formats to
 * custom ones, integers, bad specifiers and cultures. The larger floating-point tests are tables
 * of Case rows sent through Print, which narrows a row to float when asked. The integer and error
 * tests call ToString directly. The last test changes the current culture and puts the invariant
 * one back at its end.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// One table row. Float rows store a double too, and become float only by the cast in Print.
struct Case {
    double value;
    bool isFloat;
    const char* format;
    const char* expected;
};

// The cast matters because ToString chooses float or double rules by the argument's type.
std::string Print(const Case& c, const CultureInfo& culture = CultureInfo::InvariantCulture()) {
    return c.isFloat ? ToString(static_cast<float>(c.value), c.format, culture)
                     : ToString(c.value, c.format, culture);
}

TEST(NumberFormat, DefaultTextIsShortestRoundTripWithRuntimeExponentRules) {
    const double inf = std::numeric_limits<double>::infinity();
    // Several rows sit on either side of a limit: 123456789012345 has 15 integer digits and stays
    // plain, while 1e15 has 16 and does not. The same holds for 0.0001 and 0.00001.
    const Case cases[] = {
        {0.8, true, "", "0.8"},
        {2.5, false, "", "2.5"},
        {100, false, "", "100"},
        {-60, true, "", "-60"},
        {1.0 / 3.0, true, "", "0.33333334"},
        {0.1, false, "", "0.1"},
        {123456789012345.0, false, "", "123456789012345"},
        {1e15, false, "", "1E+15"},
        {1.5e300, false, "", "1.5E+300"},
        {0.0001, false, "", "0.0001"},
        {0.00001, false, "", "1E-05"},
        {1.25e-7, true, "", "1.25E-07"},
        {1234567, true, "", "1234567"},
        {1e7, true, "", "1E+07"},
        {16777216, true, "", "16777216"},
        {3.4028234663852886e38, true, "", "3.4028235E+38"},
        {-0.0, false, "", "0"},
        {inf, false, "", "Infinity"},
        {-inf, true, "", "-Infinity"},
        {std::nan(""), false, "", "NaN"},
        {2.5, false, "R", "2.5"},
        {0.8, true, "G", "0.8"},
        {123.456, false, "G4", "123.5"},
        {1234.5, false, "E2", "1.23E+003"},
    };
    // All rows share this line, so the value and format are streamed to tell which one failed.
    for (const Case& c : cases) EXPECT_EQ(Print(c), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, FixedAndGroupedFormatsRoundAtTypePrecision) {
    // -999.5 under N0 carries through three nines to 1000, so grouping has to use the new length.
    // 0.05 under F1 keeps no digit before rounding, and the carry supplies the only one.
    const Case cases[] = {
        {2.675, false, "F2", "2.68"},  // 15 digits read 2.67500000000000, then away from zero
        {1.005, false, "F2", "1.01"},
        {0.1, true, "F10", "0.1000000000"},  // zeros past float precision
        {0.1, false, "F20", "0.10000000000000000000"},
        {3.14159, false, "F0", "3"},
        {0.5, false, "F0", "1"},
        {2.5, false, "F0", "3"},
        {-2.5, false, "F0", "-3"},
        {-0.001, false, "F2", "0.00"},
        {0.004, false, "F2", "0.00"},
        {0.006, false, "F2", "0.01"},
        {9.999, false, "F2", "10.00"},
        {12.0, true, "F", "12.00"},
        {1234.5, false, "N1", "1,234.5"},
        {1234567.891, false, "N", "1,234,567.89"},
        {-999.5, false, "N0", "-1,000"},
        {123456.7, true, "F1", "123456.7"},
        // The digit just past the type's precision decides; the ones after it never do.
        {1.0000000000000402, false, "F2", "1.00"},  // 15 digits 1.00000000000004, a 0 then more
        {99.995, false, "F2", "100.00"},
        {9.995, true, "F2", "10.00"},
        {1.0000001, true, "F2", "1.00"},
        {0.05, true, "F1", "0.1"},
        {123456.7, true, "E2", "1.23E+005"},
    };
    for (const Case& c : cases) EXPECT_EQ(Print(c), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, CustomFormats) {
    // The quoted and escaped '#' rows check that literal marks are copied and not counted as
    // placeholders.
    const Case cases[] = {
        {5, false, "00.", "05"},
        {123, false, "00.", "123"},
        {7.5, true, "00.", "08"},  // midpoint away from zero
        {6.5, true, "00.", "07"},
        {0.4, false, "00.", "00"},
        {3.14159, false, "0.00", "3.14"},
        {3.1, false, "0.0#", "3.1"},
        {0.5, false, "#.##", ".5"},
        {0, false, "#", ""},
        {1234567, false, "#,##0", "1,234,567"},
        {1234567, false, "#,##0,", "1,235"},
        {0.256, false, "0%", "26%"},
        {-5, false, "0;(0)", "(5)"},
        {0, false, "0;-0;zero", "zero"},
        {12.5, false, ".00", "12.50"},
        {42, false, "'#'0", "#42"},
        {42, false, "\\#0x", "#42x"},
        {-3.7, false, "0", "-4"},
        {-0.2, false, "0", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Print(c), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(ToString(255, "X"), "FF");
    EXPECT_EQ(ToString(255, "x4"), "00ff");
    // Hex shows the bits at the argument's own width: 4 bytes here, 8 for the long long, 1 for the
    // unsigned char.
    EXPECT_EQ(ToString(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(ToString(-1LL, "x"), "ffffffffffffffff");
    EXPECT_EQ(ToString(static_cast<unsigned char>(200), "X"), "C8");
    EXPECT_EQ(ToString(42, "D5"), "00042");
    EXPECT_EQ(ToString(-42, "D5"), "-00042");
    EXPECT_EQ(ToString(1234, "N0"), "1,234");
    EXPECT_EQ(ToString(5, "F2"), "5.00");
    EXPECT_EQ(ToString(5, "00"), "05");
    EXPECT_EQ(ToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    // The magnitude is one more than the largest long long, so a signed negation would overflow.
    EXPECT_EQ(ToString(std::numeric_limits<long long>::min(), "D"), "-9223372036854775808");
}

TEST(NumberFormat, BadStandardSpecifierThrows) {
    // D works for integers only. "Q" has the shape of a standard format, so it throws and is not
    // copied out as custom text.
    EXPECT_THROW(ToString(1.5, "D2"), FormatException);
    EXPECT_THROW(ToString(1, "Q"), FormatException);
}

TEST(NumberFormat, CommaDecimalCulture) {
    // Point and comma trade places against the invariant culture, so mixing up the two separators
    // would show at once.
    const CultureInfo& de = CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(Print({1234.5, false, "N2", ""}, de), "1.234,50");
    EXPECT_EQ(Print({0.5, true, "F1", ""}, de), "0,5");
    EXPECT_EQ(Print({2.5, false, "", ""}, de), "2,5");
    // One digit needs no decimal mark, so this matches the invariant text.
    EXPECT_EQ(Print({1e-5, false, "", ""}, de), "1E-05");
    EXPECT_THROW(CultureInfo::GetCultureInfo("xx-YY"), ArgumentException);
}

TEST(NumberFormat, CurrentCultureIsSettableAndInvariantByDefault) {
    // Holds only if no earlier test in the same process has left another culture set.
    EXPECT_EQ(CultureInfo::CurrentCulture().name, "");
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(CultureInfo::CurrentCulture().decimalSeparator, ",");
    CultureInfo custom;
    custom.name = "xx";
    custom.decimalSeparator = "#";
    CultureInfo::SetCurrentCulture(custom);
    EXPECT_EQ(ToString(1.5, "", CultureInfo::CurrentCulture()), "1#5");
    // The setting outlives the test. EXPECT checks carry on after a failure, so a mismatch above
    // does not skip this reset.
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(ToString(1.5), "1.5");  // plain ToString stays invariant
}

}  // namespace
}  // namespace engine
