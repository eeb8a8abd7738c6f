#pragma once
// Number and date conventions. Everything formats and parses with the invariant culture unless
// a caller passes one; the settable current culture exists for the few places that follow the
// device. "de-DE" is the one comma-decimal culture we carry.
#include <string>
#include <string_view>

namespace engine {

struct CultureInfo {
    std::string name;  // "" for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static const CultureInfo& InvariantCulture();
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // "" or "invariant", "en-US" and "de-DE"; anything else throws ArgumentException.
    static const CultureInfo& GetCultureInfo(std::string_view name);
};

}  // namespace engine
