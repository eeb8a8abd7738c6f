#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RandomNameAndCountry/RandomPlayerInfo.h"
#include "engine/scene/Behaviour.h"

namespace RandomNameAndCountry::Scripts {

// Random display names and countries for spawned bots. The operations are static; the
// component itself does nothing.
class RandomNameAndCountryPicker : public engine::MonoBehaviour {
public:
    // 172 short given names (some repeated), read from data/core/BotNames.json when the game
    // starts (Game::Start), again after the engine's reset.
    static const std::vector<std::string>& nameList();
    static void Register();

    static RandomPlayerInfo GetRandomPlayerInfo();
    // First character upper-cased (ASCII letters; other characters stay), the rest unchanged;
    // "" for an empty string.
    static std::string ToUpperFirstLetter(std::string_view source);
    // The country name shown for a flag: its picture name without anything but ASCII letters,
    // first letter upper-cased.
    static std::string CountryNameOf(std::string_view flagName);

    // Where the name list is read from (tests point it elsewhere before the first use).
    static std::string DefaultNamesPath();
    static std::vector<std::string> ReadNames(const std::string& path);

    void ReadTextFile() {}
private:
    static inline std::optional<std::vector<std::string>> _names;
};

}  // namespace RandomNameAndCountry::Scripts
