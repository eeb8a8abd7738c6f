#pragma once
#include <string>

#include "ui/Locale.h"

namespace engine {
class Text;
}

namespace Tolvern {

// Text lookups for labels that build their key from an item's name.
class LocalizationHelper {
public:
    LocalizationHelper() = delete;

    // The text of key + itemName, the item name lower-cased with blanks turned into "_"; the
    // full key itself when there is no table or no such text. Pass "" for plain keys.
    static std::string GetLocalizatedString(Locale locale, const std::string& key,
                                            const std::string& itemName);
    // Gives a text the outline font of the locale: font asset, its material and spacings.
    static void FontMaterialChanged(Locale locale, engine::Text* text);
};

}  // namespace Tolvern
