/*
 * Keeps the current locale as static state and announces its changes through a static event. At
 * start-up the country code comes from the saved settings or, without a save, from region
 * detection; both routes end in SetLocalization. The font table is separate and is looked up by
 * font type and language code.
 */
#include "ui/localisation/FontLocalization.h"

#include "core/Region/TavrinRegion.h"
#include "saves/Save.h"

namespace Tolvern {

engine::Handle<FontLocalization> FontLocalization::Instance;
Locale FontLocalization::CurrentLocale = Locale::en;
engine::StaticEvent<Locale> FontLocalization::OnLocaleChanged;

void FontLocalization::SetLocalization(Locale locale) {
    // Set before the event, so listeners that read CurrentLocale find the new value.
    CurrentLocale = locale;
    OnLocaleChanged.Raise(locale);
}

// Changes the locale without telling the listeners.
void FontLocalization::SetLocalizationOnly(Locale locale) {
    CurrentLocale = locale;
}

// The comparison is case-sensitive: "jp" gives Japanese, "JP" falls through to English.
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

const LocalizationFont& TMPLocalizationFont::GetFont(FontType fontType, std::string_view code) const {
    for (const FontData& data : _fontData)
        if (data.Font == fontType)
            for (const LocalizationFont& font : data.Fonts)
                if (font.LocalIdentifierCode == code) return font;
    // Static, so the returned reference stays valid; used only if there is no first font to fall
    // back on.
    static const LocalizationFont kNone{};
    if (_fontData.empty() || _fontData[0].Fonts.empty()) return kNone;
    return _fontData[0].Fonts[0];
}

TMPLocalizationFont TMPLocalizationFont::Default() {
    TMPLocalizationFont fonts;
    for (auto [type, kind] : {std::pair{FontType::OUTLINE, "Outline_"}, std::pair{FontType::NORMAL, "Normal_"}}) {
        FontData data;
        data.Font = type;
        for (const char* code : {"en", "ja", "ko"})
            data.Fonts.push_back(LocalizationFont{code, std::string(kind) + code, 0, 0});
        fonts._fontData.push_back(std::move(data));
    }
    return fonts;
}

void FontLocalization::Awake() {
    Instance = this;
    if (!_localizationSettings._localizationFile.empty()) _localizationSettings.FillTableFromCSV();
    if (Saves::Save::Settings.IsSaveExist()) {
        Localization(Saves::Save::Settings.Load().CountryCode());
    } else {
        TavrinGeo::TavrinRegion::TryDetectRegion(&FontLocalization::SetRegion);
    }
}

void FontLocalization::OnDestroy() {
    // A newer instance may have taken the slot and must keep it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Tolvern
