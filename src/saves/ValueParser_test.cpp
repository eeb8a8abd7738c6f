/*
 * Pins down which type each text becomes and how values are written as text. The cases cover the
 * order of the rules, bracketed texts that are not vectors, and the effect of the current culture,
 * which is shared state that the last test switches and then sets to the invariant one.
 */
#include "saves/ValueParser.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/text/CultureInfo.h"

namespace Tolvern::Saves {
namespace {

using engine::Vector3;

TEST(ValueParser, TakesTheFirstRuleThatApplies) {
    EXPECT_EQ(ValueParser::ParseValue("(0.0, -1.0, 0.0)"), ValueParser::Value(Vector3(0, -1, 0)));
    EXPECT_EQ(ValueParser::ParseValue("(1.5,2,-0.25)"), ValueParser::Value(Vector3(1.5f, 2, -0.25f)));
    EXPECT_EQ(ValueParser::ParseValue("True"), ValueParser::Value(true));
    EXPECT_EQ(ValueParser::ParseValue("fALSE"), ValueParser::Value(false));
    EXPECT_EQ(ValueParser::ParseValue("-42"), ValueParser::Value(-42));
    EXPECT_EQ(ValueParser::ParseValue("2.5"), ValueParser::Value(2.5f));
    EXPECT_EQ(ValueParser::ParseValue("Ann"), ValueParser::Value(std::string("Ann")));
    EXPECT_EQ(ValueParser::ParseValue(""), ValueParser::Value(std::string()));
    // an integer too large for 32 bits is still a number
    EXPECT_EQ(ValueParser::ParseValue("3000000000"), ValueParser::Value(3e9f));
}

TEST(ValueParser, BracketedTextThatIsNoVectorStaysText) {
    // The first, second and fourth have one, two and four parts; the third has three, but no
    // digits in them. ParseValue catches the exception and returns the text whole.
    for (const char* text : {"()", "(1, 2)", "(a, b, c)", "(1, 2, 3, 4)"}) {
        EXPECT_EQ(ValueParser::ParseValue(text), ValueParser::Value(std::string(text))) << text;
    }
    EXPECT_THROW(ValueParser::ConvertToVector3("(1, 2)"), engine::FormatException);
    EXPECT_THROW(ValueParser::ParseSplitedVectorValue(" x"), engine::FormatException);
}

TEST(ValueParser, VectorsUseAPointWhateverTheDeviceCulture) {
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(ValueParser::ToValueText(Vector3(0, -1, 0.25f)), "(0.0, -1.0, 0.3)");
    // The comma here separates components even though it is the decimal sign in de-DE.
    EXPECT_EQ(ValueParser::ParseValue("(0.5, -1.0, 0.0)"), ValueParser::Value(Vector3(0.5f, -1, 0)));
    // plain floats follow the device culture both ways
    EXPECT_EQ(ValueParser::ToValueText(2.5f), "2,5");
    EXPECT_EQ(ValueParser::ParseValue("2,5"), ValueParser::Value(2.5f));
    // Later tests in the same process would otherwise run with a decimal comma.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::InvariantCulture());
    EXPECT_EQ(ValueParser::ToValueText(true), "True");
    EXPECT_EQ(ValueParser::ToValueText(-7), "-7");
}

}  // namespace
}  // namespace Tolvern::Saves
