#pragma once
#include <string>

#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/Locale.h"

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
    // The font of that kind for a language code, from the owner's font table.
    static LocalizationFont GetLocalizatedString(const std::string& localeCode, FontType fontType);
    // Gives a label a font: asset, its material and spacings.
    static void ApplyFont(const LocalizationFont& font, engine::Text* text);
    // Gives a text the outline font of the locale: font asset, its material and spacings.
    static void FontMaterialChanged(Locale locale, engine::Text* text);
};

}  // namespace Tolvern
