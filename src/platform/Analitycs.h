#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tolvern {

// Turns game events into named events with named parameters. The event sink keeps nothing:
// no event leaves the device.
class Analitycs {
public:
    Analitycs() = delete;

    // The current level's context, carried by most events.
    struct YLevel {
        std::int32_t LevelIndex = 0;
        std::int32_t LevelCount = 0;
        std::int32_t LevelLoop = 0;
        std::string LevelName;
        std::string WeaponName;
    };
    using Value = std::variant<int, float, std::string>;
    // In the order the event lists them.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static YLevel& Level() { return _level; }

    static void Init() {}
    static void BattleButtonPressed();
    // Reports a match that was interrupted by quitting while paused, then forgets it.
    static void SendOldFinishLevel();

    static void SendEventToYandex(const std::string& eventName, const Parameters& parameters);

private:
    static Parameters ContextWithoutWeapon();
    static YLevel _level;
};

}  // namespace Tolvern
