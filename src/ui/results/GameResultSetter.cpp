/*
 * Puts a localised result line into the label. The setters only pick a key; Show reads the locale
 * once and uses it for both the text and the font material, and does nothing without a label.
 */
#include "ui/results/GameResultSetter.h"

#include "engine/ui/Text.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

void GameResultSetter::Show(const char* key) {
    if (!_resultText) return;
    const Locale locale = FontLocalization::CurrentLocale;
    _resultText->SetText(LocalizationHelper::GetLocalizatedString(locale, key, ""));
    LocalizationHelper::FontMaterialChanged(locale, _resultText);
}

void GameResultSetter::SetResultWithState(Team, bool win) { Show(win ? WinKeyName : LoseKeyName); }

void GameResultSetter::SetResultWithState(const std::string&, bool win) { Show(win ? WinKeyName : LoseKeyName); }

void GameResultSetter::SetResultWithPlace(int) { Show(YourPlaceKeyName); }

}  // namespace Tolvern
