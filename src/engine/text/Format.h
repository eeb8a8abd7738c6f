#pragma once
// Composite formatting: Format("{0} of {1,5:F2}", a, b). Items are {index[,alignment][:format]}
// with "{{" and "}}" for braces; a bad index or a stray brace throws FormatException.
// Arguments print as the runtime prints them: numbers per NumberFormat.h, bool "True"/"False",
// enums by name (Enum.h), null and empty optionals as "", and any other type through a
// ToString(value, format) or ToString(value) found next to the type (the math types' are in
// MathText.h).
//
// Str(x) is the text the same value gives in a string concatenation.
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/CultureInfo.h"
#include "engine/text/Enum.h"
#include "engine/text/MathText.h"
#include "engine/text/NumberFormat.h"

namespace engine {

namespace detail {
template <class T>
concept HasFormattedToString = requires(const T& v, std::string_view f) {
    { ToString(v, f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// One argument of a composite format, held by reference for the duration of the call.
class FormatArg {
public:
    FormatArg(std::nullptr_t) : kind_(Kind::Null) {}
    FormatArg(bool v) : kind_(Kind::Bool) { u_.i = v; }
    FormatArg(char v) : kind_(Kind::Char) { u_.i = v; }
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(float v) : kind_(Kind::Float) { u_.f = v; }
    FormatArg(double v) : kind_(Kind::Double) { u_.d = v; }
    template <std::signed_integral T>
    requires(!std::is_same_v<T, char>) FormatArg(T v) : kind_(Kind::Int), bytes_(sizeof(T)) { u_.i = v; }
    template <std::unsigned_integral T>
    requires(!std::is_same_v<T, bool>) FormatArg(T v) : kind_(Kind::UInt), bytes_(sizeof(T)) { u_.u = v; }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : kind_(Kind::Enum), info_(EnumInfoOf<E>()) {
        u_.i = static_cast<long long>(v);
        bytes_ = sizeof(E);
    }
    template <class T>
    FormatArg(const std::optional<T>& v) : FormatArg(nullptr) {
        if (v) *this = FormatArg(*v);
    }
    template <class T>
    requires(std::is_class_v<T> && (detail::HasFormattedToString<T> || detail::HasToString<T>))
        FormatArg(const T& v)
        : kind_(Kind::Object), object_(&v), print_(&PrintObject<T>) {}

    std::string Text(std::string_view format, const CultureInfo& culture) const;

private:
    enum class Kind { Null, Bool, Char, Text, Int, UInt, Float, Double, Enum, Object };
    using Printer = std::string (*)(const void*, std::string_view);

    template <class T>
    static std::string PrintObject(const void* p, std::string_view format) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (detail::HasFormattedToString<T>) {
            return ToString(v, format);
        } else {
            return ToString(v);
        }
    }

    Kind kind_;
    int bytes_ = 8;
    union {
        long long i;
        unsigned long long u;
        float f;
        double d;
    } u_{};
    std::string_view text_;
    const EnumInfo* info_ = nullptr;
    const void* object_ = nullptr;
    Printer print_ = nullptr;
};

std::string FormatList(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatList(CultureInfo::InvariantCulture(), format, list);
}

// The same with an explicit culture, for the places that print in the device's culture.
template <class... A>
std::string FormatWith(const CultureInfo& culture, std::string_view format, const A&... args) {
    std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatList(culture, format, list);
}

template <class T>
std::string Str(const T& value) {
    return FormatArg(value).Text({}, CultureInfo::InvariantCulture());
}

}  // namespace engine
