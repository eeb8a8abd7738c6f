#pragma once
// Names of enum values, registered once next to the enum (in the enum's namespace):
//
//     enum class GameMode { Tutorial, TeamBrawl, RoyalBattle, Deathmatch };
//     TOLVERN_ENUM(GameMode, Tutorial, TeamBrawl, RoyalBattle, Deathmatch)
//
// TOLVERN_FLAGS_ENUM registers a bit-flags enum, whose combined values print "A, B". A value
// with no name prints as its number; an unregistered enum prints as its number too.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

struct EnumInfo {
    std::string typeName;
    bool flags = false;
    std::vector<std::pair<std::string, long long>> members;  // declaration order

    // The name of exactly this value, or nullptr.
    const std::string* NameOf(long long value) const;
    // The runtime's text: a name, "A, B" for flags, else the number.
    std::string Format(long long value) const;
    // A name, a number, or (for any enum) names and numbers joined by commas.
    bool TryParse(std::string_view text, bool ignoreCase, long long& value) const;
};

EnumInfo MakeEnumInfo(const char* typeName, bool flags, const char* names, std::vector<long long> values);

namespace detail {
template <class E>
concept RegisteredEnum = requires(E* p) {
    { TolvernEnumInfo(p) } -> std::same_as<const EnumInfo&>;
};
}  // namespace detail

// The registration of E, or nullptr when E has none.
template <class E>
const EnumInfo* EnumInfoOf() {
    if constexpr (detail::RegisteredEnum<E>) {
        return &TolvernEnumInfo(static_cast<E*>(nullptr));
    } else {
        return nullptr;
    }
}

class Enum {
public:
    template <class E>
    static std::string ToString(E value) {
        auto raw = static_cast<long long>(value);
        const EnumInfo* info = EnumInfoOf<E>();
        return info ? info->Format(raw) : std::to_string(raw);
    }
    template <class E>
    static bool IsDefined(E value) {
        const EnumInfo* info = EnumInfoOf<E>();
        return info && info->NameOf(static_cast<long long>(value)) != nullptr;
    }
    template <class E>
    static std::vector<std::string> GetNames() {
        std::vector<std::string> names;
        if (const EnumInfo* info = EnumInfoOf<E>()) {
            for (auto& m : info->members) names.push_back(m.first);
        }
        return names;
    }
    // Throws ArgumentException ("Requested value 'x' was not found.") for an unknown name.
    template <class E>
    static E Parse(std::string_view text, bool ignoreCase = false) {
        E value;
        if (!TryParse(text, ignoreCase, value)) ThrowNotFound(text);
        return value;
    }
    template <class E>
    static bool TryParse(std::string_view text, bool ignoreCase, E& value) {
        long long raw = 0;
        const EnumInfo* info = EnumInfoOf<E>();
        static const EnumInfo empty;
        bool ok = (info ? *info : empty).TryParse(text, ignoreCase, raw);
        value = ok ? static_cast<E>(raw) : E{};
        return ok;
    }
    template <class E>
    static bool TryParse(std::string_view text, E& value) {
        return TryParse(text, false, value);
    }

private:
    [[noreturn]] static void ThrowNotFound(std::string_view text);
};

}  // namespace engine

#define TOLVERN_ENUM_IMPL_(E, FLAGS, ...)                                                           \
    inline const ::engine::EnumInfo& TolvernEnumInfo(E*) {                                          \
        static const ::engine::EnumInfo info = ::engine::MakeEnumInfo(#E, FLAGS, #__VA_ARGS__, [] { \
            using enum E;                                                                           \
            std::vector<long long> values;                                                          \
            for (E v : {__VA_ARGS__}) values.push_back(static_cast<long long>(v));                  \
            return values;                                                                          \
        }());                                                                                       \
        return info;                                                                                \
    }

#define TOLVERN_ENUM(E, ...) TOLVERN_ENUM_IMPL_(E, false, __VA_ARGS__)
#define TOLVERN_FLAGS_ENUM(E, ...) TOLVERN_ENUM_IMPL_(E, true, __VA_ARGS__)
