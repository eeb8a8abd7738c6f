#pragma once
// Integer arithmetic as the game's numbers behave, never undefined behaviour:
//   - WrapAdd/WrapSub/WrapMul/WrapNeg wrap in two's complement (INT_MAX + 1 == INT_MIN);
//   - Div and Mod truncate toward zero, Mod keeps the dividend's sign (-7 % 3 == -1);
//     a zero divisor throws DivideByZeroException ("Attempted to divide by zero.") and
//     MinValue / -1 (or % -1) throws OverflowException, as the runtime does.
// The game's libraries are also built with -fwrapv, so plain + - * on int wrap there too;
// these helpers say so where it matters and keep engine code independent of the flag.
#include <concepts>
#include <limits>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace engine {

template <std::integral T>
constexpr T WrapAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <std::integral T>
constexpr T WrapSub(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <std::integral T>
constexpr T WrapMul(T a, T b) {
    using U = std::make_unsigned_t<T>;
    // Promote narrow unsigned types past int, whose multiplication could overflow.
    using W = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
    return static_cast<T>(static_cast<U>(static_cast<W>(static_cast<U>(a)) * static_cast<W>(static_cast<U>(b))));
}
template <std::integral T>
constexpr T WrapNeg(T a) {
    return WrapSub(T{0}, a);
}

namespace detail {
template <std::integral T>
void CheckDivision(T a, T b) {
    if (b == 0) throw DivideByZeroException();
    if constexpr (std::is_signed_v<T>)
        if (b == -1 && a == std::numeric_limits<T>::min())
            throw OverflowException("Arithmetic operation resulted in an overflow.");
}
}  // namespace detail

template <std::integral T>
T Div(T a, T b) {
    detail::CheckDivision(a, b);
    return a / b;
}
template <std::integral T>
T Mod(T a, T b) {
    detail::CheckDivision(a, b);
    return a % b;
}

}  // namespace engine
