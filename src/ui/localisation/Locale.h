#pragma once
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

// Interface language; the name ("en", "ja", "ko") also picks the fonts.
enum class Locale : std::int32_t {
    en = 0,
    ja = 1,
    ko = 2,
};
// Names for the font codes.
TOLVERN_ENUM(Locale, en, ja, ko)

}  // namespace Tolvern
