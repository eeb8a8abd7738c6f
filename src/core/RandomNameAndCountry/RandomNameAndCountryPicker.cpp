/*
 * Builds a bot's display identity by drawing a flag and a name independently of each other. The
 * country text is derived from the flag's picture name, so the two agree, while the name comes
 * from a JSON list held in a static cache. The reset hook that Register adds drops this cache, and
 * the next nameList call reads the file again.
 */
#include "core/RandomNameAndCountry/RandomNameAndCountryPicker.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Colors/FlagHolder.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/storage/Resources.h"

namespace RandomNameAndCountry::Scripts {

std::string RandomNameAndCountryPicker::DefaultNamesPath() {
    return engine::Resources::PathOf("core/BotNames.json");
}

std::vector<std::string> RandomNameAndCountryPicker::ReadNames(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Debug::LogError("RandomNameAndCountryPicker: cannot open the bot name list " + path);
        return names;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        auto doc = nlohmann::ordered_json::parse(text.str());
        // A missing "names" member and an entry that is not text both throw here, so they end in
        // the same catch as malformed JSON.
        for (const auto& name : doc.at("names")) names.push_back(name.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        engine::Debug::LogError("RandomNameAndCountryPicker: the bot name list " + path + " is unreadable (" +
                                e.what() + ")");
        // Entries pushed before the bad one go too, so a list counts whole or not at all.
        names.clear();
    }
    return names;
}

const std::vector<std::string>& RandomNameAndCountryPicker::nameList() {
    // The empty result of a failed read is cached as well, so the error is not logged again on
    // every draw. The returned reference is valid only until the reset.
    if (!_names) _names = ReadNames(DefaultNamesPath());
    return *_names;
}

void RandomNameAndCountryPicker::Register() {
    engine::GameState::AddReset([] { _names.reset(); });
}

std::string RandomNameAndCountryPicker::ToUpperFirstLetter(std::string_view source) {
    std::string result(source);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

std::string RandomNameAndCountryPicker::CountryNameOf(std::string_view flagName) {
    std::string letters;
    for (char c : flagName) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters.push_back(c);
    }
    // Upper-casing comes after the filtering, so it acts on the first letter kept: "1jp" becomes
    // "jp", then "Jp".
    return ToUpperFirstLetter(letters);
}

RandomPlayerInfo RandomNameAndCountryPicker::GetRandomPlayerInfo() {
    RandomPlayerInfo info;
    info.countrySprite = Tolvern::FlagHolder::GetRandomFlag();
    info.countryName = info.countrySprite ? CountryNameOf(info.countrySprite->name) : std::string();
    const auto& names = nameList();
    // An unreadable list was logged when it was read; the bot then goes nameless.
    if (!names.empty()) info.playerName = names[engine::Random::Range(0, static_cast<int>(names.size()))];
    return info;
}

}  // namespace RandomNameAndCountry::Scripts
