/*
 * Drives a HUD label whose visibility and count are set independently, each remembered even when
 * its scene object is missing.
 */
#include "ui/AliveCounter.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

void AliveCounter::Enable(bool on) {
    _isShown = on;
    if (_counter) _counter->SetActive(on);
}

void AliveCounter::SetPlayersLeft(int count) {
    _playersLeft = count;
    if (!_text) return;
    _text->SetText(LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale, kKey, "") + " " +
                   std::to_string(count));
    // Comes after the new string, with the same locale the label was looked up in.
    LocalizationHelper::FontMaterialChanged(FontLocalization::CurrentLocale, _text);
}

}  // namespace Tolvern
