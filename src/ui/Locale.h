#pragma once
#include <cstdint>

namespace Tolvern {

// Interface language; the name ("en", "ja", "ko") also picks the fonts.
enum class Locale : std::int32_t {
    en = 0,
    ja = 1,
    ko = 2,
};

}  // namespace Tolvern
