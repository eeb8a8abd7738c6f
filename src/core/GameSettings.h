#pragma once
#include <string>

#include "engine/core/GameState.h"
#include "engine/codec/Reflection.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "ui/localisation/Locale.h"

namespace engine {
class Sprite;
}

namespace Tolvern::Saves {
class SettingsData;
}

namespace Tolvern {

class PlayerWinRank;

// The user's settings (country and flag, name, volume, vibration) and the difficulty switches.
// The state is static: one set for the run, published by the main scene's component.
class GameSettings : public engine::Behaviour {
public:
    class DifficultySettings {
    public:
        bool TeammatesDamageReduction = true;
        bool TowerDamageReduction = true;
        bool FasterRespawn = true;
        bool TeammatesHelpPushTower = true;
        bool AimAssist = true;
        float AutoGunAimError = 5;
        float BazookaAimError = 9;
        float GrenadeGunAimError = 9;
        float SniperRifleAimError = 8;
        float BigBlobberAimError = 4;
        float TommyGunAimError = 3;
        float AutomaticGrenadeGunAimError = 6;
        float AutomaticSniperRifleAimError = 6;
        float BotTargetError = 3;

        static constexpr auto Reflect() {
            using T = DifficultySettings;
            return engine::Members(
                TOLVERN_FIELD(TeammatesDamageReduction), TOLVERN_FIELD(TowerDamageReduction),
                TOLVERN_FIELD(FasterRespawn), TOLVERN_FIELD(TeammatesHelpPushTower), TOLVERN_FIELD(AimAssist),
                TOLVERN_FIELD(AutoGunAimError), TOLVERN_FIELD(BazookaAimError),
                TOLVERN_FIELD(GrenadeGunAimError), TOLVERN_FIELD(SniperRifleAimError),
                TOLVERN_FIELD(BigBlobberAimError), TOLVERN_FIELD(TommyGunAimError),
                TOLVERN_FIELD(AutomaticGrenadeGunAimError), TOLVERN_FIELD(AutomaticSniperRifleAimError),
                TOLVERN_FIELD(BotTargetError));
        }
    };

    // Damage divisor of the player's team: from _maxFactor at win rank 1 down to _minFactor.
    class TeammatesDamageReduction {
    public:
        PlayerWinRank* _playerWinRank = nullptr;
        float _minFactor = 1.1f;
        float _maxFactor = 3;
        float _stepsCount = 100;
        // Without a win rank (not wired in the scene) it reads rank 1 and logs that once.
        float Reduction() const;

    private:
        mutable bool _reportedMissingRank = false;
    public:

        static constexpr auto Reflect() {
            using T = TeammatesDamageReduction;
            return engine::Members(TOLVERN_FIELD(_minFactor), TOLVERN_FIELD(_maxFactor),
                                   TOLVERN_FIELD(_stepsCount));
        }
    };

    // The scene's values of `_difficulty` and `_damageReduction` from a data file
    // (data/core/GameSettings.json by default). A missing or unreadable file is logged and the
    // constructor values stay.
    void ReadEditorValues(const std::string& path = DefaultValuesPath());
    static std::string DefaultValuesPath();

    // Called once at start with the loaded settings record.
    void Initialize(const Saves::SettingsData& saveData);

    // "default", a code of the flag table or any two-letter code; the settings record's other
    // codes load as "default".
    static bool IsKnownCountryCode(const std::string& code);
    static void SetName(const std::string& name, bool save);
    static void SetCountryCode(const std::string& newCountryCode, bool save);
    static void SetVolume(float volume, bool save);
    static void EnableVibration(bool enable, bool save);
    // Writes the settings record.
    static void SaveAll();
    // Switches the interface language for a country code.
    static void Localization(const std::string& countryCode);

    static const std::string& CountryCode() { return _countryCode; }
    static const std::string& Name() { return _name; }
    static float Volume() { return _volume; }
    static bool IsVibrationEnable() { return _isVibrationEnable; }
    static const engine::Sprite* FlagSprite() { return _flagSprite; }
    static DifficultySettings& Difficulty() { return _difficultyNow; }
    static TeammatesDamageReduction& DamageReduction() { return _damageReductionNow; }

    static engine::StaticEvent<> OnflagChanged;
    static engine::StaticEvent<> OnNameChanged;

    // Scene-wired: raised whenever the static events are (from Initialize on).
    engine::SceneEvent<> _onFlagChanged;
    engine::SceneEvent<> _onNameChanged;
    // Editor values, published when the component is created.
    DifficultySettings _difficulty;
    TeammatesDamageReduction _damageReduction;

    // Forgets the run's state (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken _flagChain{};
    engine::EventToken _nameChain{};

    static std::string _countryCode;
    static std::string _name;
    static float _volume;
    static bool _isVibrationEnable;
    static const engine::Sprite* _flagSprite;
    static DifficultySettings _difficultyNow;
    static TeammatesDamageReduction _damageReductionNow;
};

}  // namespace Tolvern
