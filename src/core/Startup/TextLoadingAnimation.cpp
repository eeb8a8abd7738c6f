/*
 * Shows the localised loading caption and animates its dots. OnEnable restarts the animation and
 * finds a country code, from the save or else from region detection; SetCaption turns it into a
 * locale and text, which Update then redraws on each tick.
 */
#include "core/Startup/TextLoadingAnimation.h"

#include <algorithm>
#include <cctype>

#include "core/Region/TavrinRegion.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "saves/Save.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

void TextLoadingAnimation::OnEnable() {
    _delayer.Reset(_frequency);
    _index = 0;
    if (Saves::Save::Settings.IsSaveExist()) {
        SetCaption(Saves::Save::Settings.Load().CountryCode());
    } else {
        engine::Handle<TextLoadingAnimation> self(this);
        // The answer may arrive after the caption is destroyed, hence the handle. A detection
        // without a result still sets a caption, from an empty code.
        TavrinGeo::TavrinRegion::TryDetectRegion([self](const std::optional<std::string>& code) {
            if (TextLoadingAnimation* me = self.Get()) me->SetCaption(code.value_or(""));
        });
    }
}

void TextLoadingAnimation::SetCaption(const std::string& countryCode) {
    std::string code = countryCode;
    // Going through unsigned char matters: tolower is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Locale locale = FontLocalization::LocaleOfCountry(code);
    // Must precede the lookups below, which read CurrentLocale.
    FontLocalization::SetLocalizationOnly(locale);
    _loadingText = LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale, "gamescreen.loading", "");
    if (_text) {
        _text->SetText(_loadingText);
        LocalizationHelper::FontMaterialChanged(FontLocalization::CurrentLocale, _text);
    }
}

void TextLoadingAnimation::Update() {
    if (!_delayer.Countdown()) return;
    // _index is the number of dots: 0, 1, 2, 3, then (3 + 1) % 4 = 0 again.
    if (_text) _text->SetText(_loadingText + std::string(static_cast<size_t>(_index), '.'));
    _index = (_index + 1) % 4;
}

}  // namespace Tolvern
