/*
 * Converts between typed values and the texts that hold them, with no type tag stored: ParseValue
 * works out the type by trying rules in turn. Vector text goes through ConvertToVector3, which
 * splits it and reads each part with ParseSplitedVectorValue. Vectors use a decimal point in both
 * directions, while plain floats follow the current culture, so writer and reader need the same
 * one.
 */
#include "saves/ValueParser.h"

#include <cctype>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/text/MathText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"

namespace Tolvern::Saves {

namespace {

// The size test comes first because front() and back() are undefined on an empty view, and it
// keeps size() - 2 in ConvertToVector3 from wrapping.
bool IsVectorText(std::string_view t) {
    return t.size() >= 2 && t.front() == '(' && t.back() == ')';
}

// Empty parts are kept: "1,,2" gives three and an empty text gives one, so the count check in
// ConvertToVector3 turns "()" away.
std::vector<std::string_view> SplitComma(std::string_view t) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = t.find(',', start);
        parts.push_back(
            t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

float ValueParser::ParseSplitedVectorValue(std::string_view text) {
    // The component as the vector text writes it: an optional minus, digits, a point, digits.
    size_t i = 0;
    // Characters before the number are skipped and those after it ignored: " 0.5)" reads as 0.5.
    while (i < text.size() && text[i] != '-' && !std::isdigit(static_cast<unsigned char>(text[i])) &&
           text[i] != '.')
        ++i;
    size_t start = i;
    if (i < text.size() && text[i] == '-') ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    if (!digits) throw engine::FormatException();
    float value;
    if (!engine::TryParseFloat(text.substr(start, i - start), value, engine::CultureInfo::InvariantCulture()))
        throw engine::FormatException();
    return value;
}

engine::Vector3 ValueParser::ConvertToVector3(std::string_view text) {
    if (!IsVectorText(text)) throw engine::FormatException();
    std::vector<std::string_view> parts = SplitComma(text.substr(1, text.size() - 2));
    if (parts.size() != 3) throw engine::FormatException();
    return engine::Vector3(ParseSplitedVectorValue(parts[0]), ParseSplitedVectorValue(parts[1]),
                           ParseSplitedVectorValue(parts[2]));
}

ValueParser::Value ValueParser::ParseValue(std::string_view text) {
    if (IsVectorText(text)) {
        try {
            return ConvertToVector3(text);
        } catch (const engine::FormatException&) {
            // not a vector after all: the later rules decide
        }
    }
    if (engine::EqualsIgnoreCase(text, "true")) return true;
    if (engine::EqualsIgnoreCase(text, "false")) return false;
    int i;
    // Integers come before floats, or "-42" would end up a float. 3000000000 overflows int and
    // passes on to the float rule.
    if (engine::TryParseInt(text, i)) return i;
    float f;
    if (engine::TryParseFloat(text, f, engine::CultureInfo::CurrentCulture())) return f;
    return std::string(text);
}

std::string ValueParser::ToValueText(int value) {
    return engine::ToString(value);
}
std::string ValueParser::ToValueText(float value) {
    return engine::ToString(value, "", engine::CultureInfo::CurrentCulture());
}
std::string ValueParser::ToValueText(bool value) {
    return value ? "True" : "False";
}
std::string ValueParser::ToValueText(const std::string& value) {
    return value;
}
// One decimal is kept, so 0.25 is written as 0.3 and reads back as 0.3.
std::string ValueParser::ToValueText(const engine::Vector3& value) {
    return engine::ToString(value, "F1");
}

}  // namespace Tolvern::Saves
