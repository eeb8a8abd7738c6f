/*
 * Builds text keys from item names and looks them up, and gives labels the font of a locale.
 */
#include "ui/LocalizationHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Enum.h"
#include "engine/ui/Text.h"
#include "ui/FontLocalization.h"

namespace Tolvern {

std::string LocalizationHelper::GetLocalizatedString(Locale locale, const std::string& key,
                                                     const std::string& itemName) {
    std::string name = itemName;
    // Only the item name is changed, not the key: "item_" with "Red Box" gives "item_red_box". The
    // unsigned char parameter matters, as std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::tolower(c)); });
    const std::string fullKey = key + name;
    FontLocalization* owner = FontLocalization::Instance.Get();
    if (owner == nullptr) return fullKey;
    return owner->_localizationTable.GetText(fullKey, locale);
}

// The fonts are the project's assets; headless, a text carries their names.
void LocalizationHelper::FontMaterialChanged(Locale locale, engine::Text* text) {
    if (!text) return;
    // The enumerator's name becomes part of the font name, ja giving "Outline_ja", so renaming one
    // changes the font.
    const std::string code = engine::Enum::ToString(locale);
    text->font = "Outline_" + code;
    text->characterSpacing = 0;
    text->lineSpacing = 0;
}

}  // namespace Tolvern
