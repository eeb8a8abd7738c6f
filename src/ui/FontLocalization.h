#pragma once
#include <optional>
#include <string>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "ui/Locale.h"
#include "ui/LocalizationTable.h"

namespace Tolvern {

// Chooses the interface language for the run; the texts follow its locale-change event.
class FontLocalization : public engine::Behaviour {
public:
    // Set when the component is created; reads null once it is destroyed.
    static engine::Handle<FontLocalization> Instance;
    // en until set.
    static Locale CurrentLocale;
    static engine::StaticEvent<Locale> OnLocaleChanged;

    // --- scene values
    // The interface texts the labels look up.
    LocalizationTable _localizationTable;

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
