/*
 * Finds a key's texts with its blanks removed, then scans them for the locale's code.
 */
#include "ui/LocalizationTable.h"

#include <algorithm>

#include "engine/text/Enum.h"

namespace Tolvern {

std::string LocalizationTable::GetText(const std::string& key, Locale locale) const {
    std::string plain = key;
    plain.erase(std::remove(plain.begin(), plain.end(), ' '), plain.end());
    auto found = _texts.find(plain);
    // Set keeps keys as given, so "Play Now" is looked up as "PlayNow".
    if (found == _texts.end()) return plain;
    const std::string code = engine::Enum::ToString(locale);
    for (const auto& t : found->second)
        if (t.key == code) return t.text;
    return plain;
}

}  // namespace Tolvern
