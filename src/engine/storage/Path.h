#pragma once
// Path text operations with the runtime's rules ('/' separators).
#include <string>
#include <string_view>

namespace engine {

class Path {
public:
    // Joins two parts with one separator; a rooted second part replaces the first, and an
    // empty part is skipped.
    static std::string Combine(std::string_view first, std::string_view second);
    template <typename... Rest>
    static std::string Combine(std::string_view first, std::string_view second, Rest... rest) {
        return Combine(Combine(first, second), rest...);
    }
};

}  // namespace engine
