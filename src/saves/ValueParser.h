#pragma once
// Turns the value texts of the reflective save handler's member pairs back into values.
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Vector3.h"

namespace Tolvern::Saves {

class ValueParser {
public:
    using Value = std::variant<std::string, engine::Vector3, bool, int, float>;

    // First rule that applies: "(x, y, z)" a vector; True/False in any case a bool; a 32-bit
    // integer; a float in the device culture; else the text itself. A bracketed text that is
    // not three numbers is kept as text.
    static Value ParseValue(std::string_view text);
    // FormatException when the text is not three numbers in brackets.
    static engine::Vector3 ConvertToVector3(std::string_view text);
    // The number in one vector component ("-1.0", " 0.5)"), read with "." as the decimal point;
    // FormatException when there is none.
    static float ParseSplitedVectorValue(std::string_view text);

    // The value text the handler writes for each member kind.
    static std::string ToValueText(int value);
    static std::string ToValueText(float value);
    static std::string ToValueText(bool value);
    static std::string ToValueText(const std::string& value);
    static std::string ToValueText(const engine::Vector3& value);
};

}  // namespace Tolvern::Saves
