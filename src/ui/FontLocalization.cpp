/*
 * Maps a country code to one of three locales, stores it in a static and tells the labels through
 * an event. Awake takes the code from the saved settings, or, when no save exists, from a region
 * lookup that reports to SetRegion.
 */
#include "ui/FontLocalization.h"

#include "core/Region/TavrinRegion.h"
#include "saves/Save.h"

namespace Tolvern {

engine::Handle<FontLocalization> FontLocalization::Instance;
Locale FontLocalization::CurrentLocale = Locale::en;
engine::StaticEvent<Locale> FontLocalization::OnLocaleChanged;

void FontLocalization::SetLocalization(Locale locale) {
    // Stored before the event, so a listener that reads CurrentLocale already sees the new one.
    CurrentLocale = locale;
    OnLocaleChanged.Raise(locale);
}

void FontLocalization::SetLocalizationOnly(Locale locale) {
    CurrentLocale = locale;
}

Locale FontLocalization::LocaleOfCountry(const std::string& countryCode) {
    if (countryCode == "jp" || countryCode == "ja") return Locale::ja;
    if (countryCode == "kr" || countryCode == "ko") return Locale::ko;
    return Locale::en;
}

void FontLocalization::Localization(const std::string& countryCode) {
    SetLocalization(LocaleOfCountry(countryCode));
}

void FontLocalization::SetRegion(const std::optional<std::string>& region) {
    Localization(region.value_or(""));
}

void FontLocalization::Awake() {
    Instance = this;
    if (Saves::Save::Settings.IsSaveExist()) {
        Localization(Saves::Save::Settings.Load().CountryCode());
    } else {
        TavrinGeo::TavrinRegion::TryDetectRegion(&FontLocalization::SetRegion);
    }
}

void FontLocalization::OnDestroy() {
    // If a later component has taken over Instance, destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Tolvern
