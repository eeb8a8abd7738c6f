#pragma once
// The user's settings. A change of setting makes a new record.
#include <string>

#include "engine/codec/Reflection.h"

namespace Tolvern::Saves {

class SettingsData {
public:
    std::string PlayerName = "Player";
    float Volume = 1.0f;
    bool EnableVibration = true;

    SettingsData() = default;
    SettingsData(std::string countryCode, std::string playerName, float volume, bool enableVibration)
        : PlayerName(std::move(playerName)),
          Volume(volume),
          EnableVibration(enableVibration),
          _countryCode(std::move(countryCode)) {}

    // Lower case when the settings set it; "default" while no country is chosen.
    const std::string& CountryCode() const { return _countryCode; }

    static constexpr auto Reflect() {
        using T = SettingsData;
        return engine::Members(TOLVERN_FIELD(PlayerName), TOLVERN_FIELD(Volume),
                               TOLVERN_FIELD(EnableVibration),
                               engine::Property("CountryCode", &T::CountryCodeText, &T::SetCountryCode));
    }

private:
    std::string CountryCodeText() const { return _countryCode; }
    void SetCountryCode(std::string value) { _countryCode = std::move(value); }
    std::string _countryCode = "default";
};

}  // namespace Tolvern::Saves
