#pragma once
// Number text in the runtime's forms. Default text is the shortest string that reads back to
// the same value; the exponent form starts at 1E+15 (double) / 1E+07 (float) and below 1E-04.
// Standard formats: G[n], R, F[n], N[n], E[n], D[n], X[n]/x[n] (integers only for D and X).
// Anything else is a custom format ("0", "#", ".", ",", "%", quoted literals, sections with ";").
// Fixed-point formats round the value to type precision first (7 digits for float, 15 for
// double), midpoints away from zero, then print zeros beyond it.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/CultureInfo.h"

namespace engine {

std::string FormatInt64(long long value, std::string_view format, const CultureInfo& culture, int bytes);
std::string FormatUInt64(unsigned long long value, std::string_view format, const CultureInfo& culture,
                         int bytes);
std::string FormatSingle(float value, std::string_view format, const CultureInfo& culture);
std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture);

template <class T>
concept FormattableNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                            !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                            !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

template <FormattableNumber T>
std::string ToString(T value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::InvariantCulture()) {
    if constexpr (std::is_same_v<T, float>) {
        return FormatSingle(value, format, culture);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatDouble(static_cast<double>(value), format, culture);
    } else if constexpr (std::is_signed_v<T>) {
        return FormatInt64(static_cast<long long>(value), format, culture, sizeof(T));
    } else {
        return FormatUInt64(static_cast<unsigned long long>(value), format, culture, sizeof(T));
    }
}

}  // namespace engine
