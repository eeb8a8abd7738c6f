#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "weapons/WeaponType.h"

namespace Tolvern {

// Turns game events into named events with named parameters. No event leaves the device: the
// sink records what was sent (as the headless audio and haptics do), for tests and for the
// log of a run; the engine's reset empties the record.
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
    // A gun obtained for the first time, and a gun raised to a level.
    static void WeaponUnlocked(WeaponType weapon);
    static void WeaponUpgraded(WeaponType weapon, int weaponLevel);
    // Menu and economy events.
    static void LootBoxUnlocked(const std::string& reason, const std::string& placement);
    static void LootboxesOpennedCount(int lootboxCount);
    static void OnLootboxPanelOpened(const std::string& placement);
    static void OnLootboxPanelClosed(const std::string& placement);
    static void OnShopOpened(const std::string& placement);
    static void OnShopClosed(const std::string& placement);
    static void OnMoneyBoughtForGems(int gemsPrice, int amount);
    static void OnRateAs(int result, int level);
    static void PlayerUpgraded(int playerLevel);
    static void TutorialEvent(const std::string& step);
    // An offer-wall milestone, sent under its own name with no parameters.
    static void Offerwall(const std::string& eventName);

    static void SendEventToYandex(const std::string& eventName, const Parameters& parameters);

    struct SentEvent {
        std::string name;
        Parameters parameters;
    };
    // Every event sent, in order.
    static const std::vector<SentEvent>& SentEvents() { return _sent; }
    // "name key=value ..." of a recorded event.
    static std::string Describe(const SentEvent& e);
    // The engine's reset (through Game::Register): no level context, no events recorded.
    static void ResetStatics();

private:
    static inline std::vector<SentEvent> _sent;
    static Parameters ContextWithoutWeapon();
    static YLevel _level;
};

}  // namespace Tolvern
