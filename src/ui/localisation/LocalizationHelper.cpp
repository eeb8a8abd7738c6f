/*
 * Turns a key and an item name into text, and a locale and font kind into a font on a label. Both
 * lookups go through the live localisation component and have a fallback when there is none.
 */
#include "ui/localisation/LocalizationHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Enum.h"
#include "engine/ui/Text.h"
#include "ui/localisation/FontLocalization.h"

namespace Tolvern {

std::string LocalizationHelper::GetLocalizatedString(Locale locale, const std::string& key,
                                                     const std::string& itemName) {
    std::string name = itemName;
    // Only the item name is changed, not the key: "Machine Gun" becomes "machine_gun". The
    // unsigned char parameter keeps UTF-8 bytes from reaching tolower as negative values, which is
    // undefined.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::tolower(c)); });
    const std::string fullKey = key + name;
    FontLocalization* owner = FontLocalization::Instance.Get();
    if (owner == nullptr) return fullKey;
    return owner->_localizationSettings.GetText(fullKey, locale);
}

// Returns a copy, since the fallback table is a temporary that dies with the return statement.
LocalizationFont LocalizationHelper::GetLocalizatedString(const std::string& localeCode, FontType fontType) {
    FontLocalization* owner = FontLocalization::Instance.Get();
    if (owner) return owner->_TMPLocalizationFont.GetFont(fontType, localeCode);
    return TMPLocalizationFont::Default().GetFont(fontType, localeCode);
}

// The fonts are the project's assets; headless, a text carries their names.
void LocalizationHelper::ApplyFont(const LocalizationFont& font, engine::Text* text) {
    if (!text) return;
    text->font = font.FontAsset;
    text->characterSpacing = font.CharacterSpacing;
    text->lineSpacing = font.LineSpacing;
}

void LocalizationHelper::FontMaterialChanged(Locale locale, engine::Text* text) {
    ApplyFont(GetLocalizatedString(std::string(engine::Enum::ToString(locale)), FontType::OUTLINE), text);
}

}  // namespace Tolvern
