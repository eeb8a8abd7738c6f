#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "ui/localisation/Locale.h"
#include "ui/localisation/LocalizationTable.h"

namespace engine {
class Text;
}

namespace Tolvern {

enum class FontType : std::int32_t { OUTLINE = 0, NORMAL = 1 };

// A font of one language: the asset (by name; the fonts are the project's), its spacings.
struct LocalizationFont {
    std::string LocalIdentifierCode;  // "en", "ja" or "ko"
    std::string FontAsset;
    float CharacterSpacing = 0;
    float LineSpacing = 0;
};

struct FontData {
    FontType Font = FontType::OUTLINE;
    std::vector<LocalizationFont> Fonts;  // per language
};

// The fonts per kind and language.
class TMPLocalizationFont {
public:
    std::vector<FontData> _fontData;
    // The first font of that kind for the code; else the first font of the first entry (an
    // empty table answers an empty font).
    const LocalizationFont& GetFont(FontType fontType, std::string_view code) const;
    // The project's two kinds for the three languages, named "<Kind>_<code>".
    static TMPLocalizationFont Default();
};

// Chooses the interface language for the run; the texts follow its locale-change event.
class FontLocalization : public engine::Behaviour {
public:
    // Set when the component is created; reads null once it is destroyed.
    static engine::Handle<FontLocalization> Instance;
    // en until set.
    static Locale CurrentLocale;
    static engine::StaticEvent<Locale> OnLocaleChanged;

    // --- scene values
    // The interface texts the labels look up, filled from its CSV text when created.
    LocalizationTable _localizationSettings;
    TMPLocalizationFont _TMPLocalizationFont = TMPLocalizationFont::Default();

    static Locale LocaleIndex() { return CurrentLocale; }

    // Sets the current locale and raises OnLocaleChanged.
    static void SetLocalization(Locale locale);
    // Sets the current locale without the event (the loading screen draws its own text).
    static void SetLocalizationOnly(Locale locale);
    // "jp"/"ja" Japanese, "kr"/"ko" Korean, anything else English; exact, case-sensitive.
    static Locale LocaleOfCountry(const std::string& countryCode);
    static void Localization(const std::string& countryCode);
    // Callback of the region lookup; a missing code means English.
    static void SetRegion(const std::optional<std::string>& region);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
