#include "ui/LocalizationHelper.h"

#include <algorithm>
#include <cctype>

#include "ui/FontLocalization.h"

namespace Tolvern {

std::string LocalizationHelper::GetLocalizatedString(Locale locale, const std::string& key,
                                                     const std::string& itemName) {
    std::string name = itemName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::tolower(c)); });
    const std::string fullKey = key + name;
    FontLocalization* owner = FontLocalization::Instance.Get();
    if (owner == nullptr) return fullKey;
    return owner->_localizationTable.GetText(fullKey, locale);
}

}  // namespace Tolvern
