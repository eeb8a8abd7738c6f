/*
 * Keeps the user's settings as one static set, and keeps the saved record, audio volume, flag
 * sprite and interface language in step with it. Awake publishes the component's difficulty values
 * to the statics. Initialize loads a record, ties the component's scene events to the static ones,
 * and asks for the region while the country is still the default. The setters change one value at
 * a time and save on request.
 */
#include "core/GameSettings.h"

#include <algorithm>

#include "characters/PlayerWinRank.h"
#include "core/Colors/FlagHolder.h"
#include "core/Region/TavrinRegion.h"
#include "engine/audio/AudioListener.h"
#include "engine/codec/JsonUtility.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "engine/text/Strings.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "ui/localisation/FontLocalization.h"

namespace Tolvern {

std::string GameSettings::_countryCode;
std::string GameSettings::_name;
float GameSettings::_volume = 0;
bool GameSettings::_isVibrationEnable = false;
const engine::Sprite* GameSettings::_flagSprite = nullptr;
GameSettings::DifficultySettings GameSettings::_difficultyNow;
GameSettings::TeammatesDamageReduction GameSettings::_damageReductionNow;
engine::StaticEvent<> GameSettings::OnflagChanged;
engine::StaticEvent<> GameSettings::OnNameChanged;

float GameSettings::TeammatesDamageReduction::Reduction() const {
    // The flag is mutable so that this const read can set it. It belongs to the object, so a copy
    // carries it along.
    if (!_playerWinRank && !_reportedMissingRank) {
        _reportedMissingRank = true;
        engine::Debug::LogError(
            "GameSettings: the teammates' damage reduction has no PlayerWinRank; win rank 1 is used");
    }
    const int winRank = _playerWinRank ? _playerWinRank->WinRank() : 1;
    // With the built-in values, rank 51 gives t = 50 / 100 and 3 + (1.1 - 3) * 0.5 = 2.05. From
    // rank 101 on the clamp holds the result at _minFactor.
    const float t = std::clamp(static_cast<float>(winRank - 1) / _stepsCount, 0.0f, 1.0f);
    return _maxFactor + (_minFactor - _maxFactor) * t;
}

namespace {
// The two editor records as the data file holds them.
struct EditorValues {
    // The member names are the file's top-level keys, so renaming one changes the format.
    GameSettings::DifficultySettings _difficulty;
    GameSettings::TeammatesDamageReduction _damageReduction;
    static constexpr auto Reflect() {
        using T = EditorValues;
        return engine::Members(TOLVERN_FIELD(_difficulty), TOLVERN_FIELD(_damageReduction));
    }
};
}  // namespace

std::string GameSettings::DefaultValuesPath() {
    return engine::Resources::PathOf("core/GameSettings.json");
}

void GameSettings::ReadEditorValues(const std::string& path) {
    // Parsing works on a copy of the current values: keys absent from the file keep them, and a
    // parse that fails halfway leaves the component untouched.
    EditorValues values{_difficulty, _damageReduction};
    try {
        engine::JsonUtility::FromJsonOverwrite(engine::File::ReadAllText(path), values);
    } catch (const std::exception& e) {
        engine::Debug::LogError("GameSettings: cannot read the difficulty values " + path + " (" + e.what() +
                                "); the built-in values stay");
        return;
    }
    // The win rank is a scene reference that Reflect leaves out, so the component's own pointer is
    // carried across the assignment.
    PlayerWinRank* rank = _damageReduction._playerWinRank;
    _difficulty = values._difficulty;
    _damageReduction = values._damageReduction;
    _damageReduction._playerWinRank = rank;
}

// Publishes copies. Values edited or read from the file after this point do not reach Difficulty()
// or DamageReduction().
void GameSettings::Awake() {
    _difficultyNow = _difficulty;
    _damageReductionNow = _damageReduction;
}

void GameSettings::OnDestroy() {
    // The static events outlive the scene, so the forwarders added by Initialize are taken out
    // with the component.
    OnflagChanged.Remove(_flagChain);
    OnNameChanged.Remove(_nameChain);
    // The published divisor must not keep reading a win rank that goes with this scene.
    if (_damageReductionNow._playerWinRank == _damageReduction._playerWinRank)
        _damageReductionNow._playerWinRank = nullptr;
}

void GameSettings::Initialize(const Saves::SettingsData& saveData) {
    // The scene's listeners hear whatever the static events say, for as long as this lives.
    engine::Handle<GameSettings> self(this);
    _flagChain = OnflagChanged.Add([self] {
        if (self) self->_onFlagChanged.Invoke();
    });
    _nameChain = OnNameChanged.Add([self] {
        if (self) self->_onNameChanged.Invoke();
    });

    _countryCode = saveData.CountryCode();
    // A code the game cannot know (a damaged or foreign record) starts over as the default,
    // which the region lookup then replaces.
    if (!IsKnownCountryCode(_countryCode)) {
        engine::Debug::LogWarning("GameSettings: the saved country code \"" + _countryCode +
                                  "\" is not known; the default is used");
        _countryCode = "default";
    }
    _name = saveData.PlayerName;
    _volume = saveData.Volume;
    _isVibrationEnable = saveData.EnableVibration;
    engine::AudioListener::volume = _volume;
    _flagSprite = FlagHolder::GetFlagSprite(_countryCode);

    // Raised once the fields, the volume and the flag sprite are all in place, so a listener never
    // reads a half-loaded set. The forwarders are already added, so scene listeners hear this too.
    OnNameChanged.Raise();
    OnflagChanged.Raise();

    // The answer may arrive after Initialize has returned, so the default is saved and applied
    // below without waiting. SetCountryCode then raises, saves and switches the language again.
    if (_countryCode == "default") {
        TavrinGeo::TavrinRegion::TryDetectRegion([](const std::optional<std::string>& code) {
            // A lookup without a code leaves the settings as they are.
            if (code) SetCountryCode(*code, true);
        });
    }
    // Creates the record on a first start and writes back a country code that was replaced above.
    SaveAll();
    Localization(_countryCode);
}

bool GameSettings::IsKnownCountryCode(const std::string& code) {
    if (code == "default" || FlagHolder::Flags.ContainsKey(engine::ToLowerInvariant(code))) return true;
    // Any two-letter code the region lookup may answer (its flag is the default one).
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The size is tested first, so a shorter code fails before its characters are read.
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

void GameSettings::SetName(const std::string& name, bool save) {
    _name = name;
    OnNameChanged.Raise();
    if (save) SaveAll();
}

void GameSettings::SetCountryCode(const std::string& newCountryCode, bool save) {
    // Compared before lower-casing: "JP" after "jp" repeats the work.
    if (newCountryCode == _countryCode) return;
    // Stored in lower case because the language lookup recognises only lower-case codes.
    _countryCode = engine::ToLowerInvariant(newCountryCode);
    _flagSprite = FlagHolder::GetFlagSprite(_countryCode);
    OnflagChanged.Raise();
    if (save) SaveAll();
    Localization(_countryCode);
}

void GameSettings::SetVolume(float volume, bool save) {
    _volume = volume;
    engine::AudioListener::volume = volume;
    if (save) SaveAll();
}

void GameSettings::EnableVibration(bool enable, bool save) {
    _isVibrationEnable = enable;
    if (save) SaveAll();
}

// Writes all four values, so one save also stores earlier changes made with save set to false.
void GameSettings::SaveAll() {
    Saves::Save::Settings.Save(Saves::SettingsData(_countryCode, _name, _volume, _isVibrationEnable));
}

void GameSettings::Localization(const std::string& countryCode) {
    FontLocalization::SetLocalization(FontLocalization::LocaleOfCountry(countryCode));
}

// Clearing the events also drops the forwarders of a living component; its scene events stay
// silent until Initialize runs again.
void GameSettings::ResetStatics() {
    _countryCode.clear();
    _name.clear();
    _volume = 0;
    _isVibrationEnable = false;
    _flagSprite = nullptr;
    _difficultyNow = DifficultySettings{};
    _damageReductionNow = TeammatesDamageReduction{};
    OnflagChanged.Clear();
    OnNameChanged.Clear();
}

}  // namespace Tolvern
