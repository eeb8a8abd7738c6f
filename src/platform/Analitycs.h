#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "match/GameMode.h"
#include "platform/ApplovinRewardEndState.h"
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
    using Value = std::variant<int, float, std::string, bool>;
    // In the order the event lists them.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static YLevel& Level() { return _level; }

    static void Init() {}

    // Level starts and ends; they set the level context and reach the remote-configuration
    // facade with the level count.
    static void LevelStartedY(int levelIndex, int levelCount, int levelLoop, const std::string& levelName,
                              WeaponType weapon);
    static void LevelFinishedY(int time, bool win, const std::string& reason, int killsCount, int deathCount);
    // Royal battle reports its place as the result ("place_" + place).
    static void LevelFinishedY(int time, bool win, const std::string& reason, int killsCount, int deathCount,
                               GameMode gameMode, int tokenCount, int boxesDestroyed, int place);
    static void PlayerKillEnemy();
    static void PlayerDead();
    static void PlayerDestroyTower();
    static void PlayerFillTurret();
    static void NextButtonPressed();
    static void ShopButtonPressed();
    static void BattleButtonPressed();
    static void TutorialStepStarted(int stepIndex, const std::string& stepName);
    static void TutorialStepDone(int stepIndex, const std::string& stepName, int time);
    static void OnSettingsOpened(const std::string& placement);
    static void OnSettingsClosed(const std::string& placement);
    static void OnVibrationChanged(bool state);
    static void OnVolumeChanged(float volume);
    static void SkinUnlocked(const std::string& type, const std::string& name, const std::string& rarity,
                             const std::string& unlockType);
    static void HeroWayConversionEvent(const std::string& reason);
    static void HeroWayItemGetterEvent(const std::string& count);
    static void HeroWayItemUnlockEvent(const std::string& count);
    // Advertisement results. A watched or clicked video reaches the remote-configuration facade
    // with the level index; a result outside the three states throws "Invalid result type: ..."
    // and nothing is reported.
    static void VideoAdsAvailable(const std::string& adType, bool result, bool connection, const std::string& placement);
    static void VideoAdsStarted(const std::string& adType, bool result, bool connection, const std::string& placement);
    static void VideoAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                              const std::string& placement);
    static void RewardAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                               const std::string& placement);
    // Only the revenue and the level count go on, to the remote-configuration facade.
    static void AdRevenuePaid(double revenue, const std::string& adUnitIdentifier, const std::string& currency,
                              const std::string& networkName, const std::string& country, const std::string& adType);
    // The record of a match interrupted by a pause (kept until the game returns or the next start
    // reports it as lost).
    static void OnPaused(int time, int killCount, int deathCount);
    static void OnReturnToGame();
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
    static Parameters Context();
    static Parameters AdParameters(const std::string& adType, ApplovinRewardEndState result, bool connection,
                                   const std::string& placement);
    static YLevel _level;
};

}  // namespace Tolvern
