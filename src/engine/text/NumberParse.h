#pragma once
// Number parsing with the runtime's rules and errors. Integers: optional white space and sign,
// then decimal digits; FormatException ("Input string was not in a correct format.") or
// OverflowException. Floating point: the culture's decimal and group separators, an exponent,
// and the culture's "Infinity"/"NaN" symbols (case-insensitive); a finite text beyond the
// type's range throws OverflowException. Float parsing defaults to the current culture.
#include <string_view>

#include "engine/text/CultureInfo.h"

namespace engine {

int ParseInt(std::string_view text);
unsigned ParseUInt(std::string_view text);
long long ParseLong(std::string_view text);
float ParseFloat(std::string_view text, const CultureInfo& culture = CultureInfo::CurrentCulture());
double ParseDouble(std::string_view text, const CultureInfo& culture = CultureInfo::CurrentCulture());

// The same rules; false instead of a throw, and `result` set to 0.
bool TryParseInt(std::string_view text, int& result);
bool TryParseUInt(std::string_view text, unsigned& result);
bool TryParseLong(std::string_view text, long long& result);
bool TryParseFloat(std::string_view text, float& result,
                   const CultureInfo& culture = CultureInfo::CurrentCulture());
bool TryParseDouble(std::string_view text, double& result,
                    const CultureInfo& culture = CultureInfo::CurrentCulture());

}  // namespace engine
