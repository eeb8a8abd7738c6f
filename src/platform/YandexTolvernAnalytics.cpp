/*
 * Passes game events from the ITolvernAnalytics interface on to the Analitycs functions of the
 * same names, first writing some of them to the log. The component claims Game::Analytics when it
 * wakes and gives it up when destroyed, so events reach it between those two points. Most
 * operations hand their arguments over unchanged. The exception is TBEndLevel, which gathers the
 * level time, kills and deaths itself and reports through LevelFinishedY.
 */
#include "platform/YandexTolvernAnalytics.h"

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "match/PlayerExtension.h"
#include "platform/AnalitycTimer.h"
#include "platform/Analitycs.h"

namespace Tolvern {

namespace {
// Puts the shared head in front of each log line from this component, so that its entries can be
// picked out of the log.
void Say(const std::string& rest) { engine::Debug::Log(std::string(YandexTolvernAnalytics::kLogHead) + rest); }
}  // namespace

// The latest component to wake takes the slot, replacing whatever was there before.
void YandexTolvernAnalytics::Awake() { Game::Analytics = this; }

// The comparison matters when a second component has already taken the slot: destroying the first
// one then leaves the second registered.
void YandexTolvernAnalytics::OnDestroy() {
    // The slot never points at a destroyed component.
    if (Game::Analytics == this) Game::Analytics = nullptr;
}

// The qualified name selects the Analitycs function; an unqualified call would find this method
// again and recurse without end. These gameplay events are forwarded without a log line.
void YandexTolvernAnalytics::PlayerKillEnemy() { Analitycs::PlayerKillEnemy(); }
void YandexTolvernAnalytics::PlayerDead() { Analitycs::PlayerDead(); }
void YandexTolvernAnalytics::PlayerFillTurret() { Analitycs::PlayerFillTurret(); }
void YandexTolvernAnalytics::PlayerDestroyTower() { Analitycs::PlayerDestroyTower(); }
void YandexTolvernAnalytics::PlayerUpgraded(int playerLevel) { Analitycs::PlayerUpgraded(playerLevel); }

void YandexTolvernAnalytics::NextButtonPressed() {
    Say("NextButtonPressed");
    Analitycs::NextButtonPressed();
}
void YandexTolvernAnalytics::BattleButtonPressed() {
    Say("BattleButtonPressed");
    Analitycs::BattleButtonPressed();
}
void YandexTolvernAnalytics::ShopButtonPressed() {
    Say("ShopButtonPressed");
    Analitycs::ShopButtonPressed();
}
void YandexTolvernAnalytics::TutorialEvent(const std::string& step) {
    Say(engine::Format("TutorialEvent: {0}", step));
    Analitycs::TutorialEvent(step);
}
void YandexTolvernAnalytics::TutorialStepStarted(int stepIndex, const std::string& stepName) {
    Say(engine::Format("TutorialStepStarted {0}, {1}", stepIndex, stepName));
    Analitycs::TutorialStepStarted(stepIndex, stepName);
}
void YandexTolvernAnalytics::TutorialStepDone(int stepIndex, const std::string& stepName, int time) {
    // The log line leaves out the time, which goes to Analitycs alone.
    Say(engine::Format("TutorialStepDone {0}, {1}", stepIndex, stepName));
    Analitycs::TutorialStepDone(stepIndex, stepName, time);
}

void YandexTolvernAnalytics::VideoAdsStarted(const std::string& adType, bool result, bool connection,
                                             const std::string& placement) {
    Analitycs::VideoAdsStarted(adType, result, connection, placement);
}
void YandexTolvernAnalytics::VideoAdsAvailable(const std::string& adType, bool result, bool connection,
                                               const std::string& placement) {
    Analitycs::VideoAdsAvailable(adType, result, connection, placement);
}
// The end state is handed over as the enum value, so turning it into text or a number is left to
// Analitycs.
void YandexTolvernAnalytics::VideoAdsWatch(const std::string& adType, ApplovinRewardEndState result,
                                           bool connection, const std::string& placement) {
    Analitycs::VideoAdsWatch(adType, result, connection, placement);
}
void YandexTolvernAnalytics::RewardAdsWatch(const std::string& adType, ApplovinRewardEndState result,
                                            bool connection, const std::string& placement) {
    Analitycs::RewardAdsWatch(adType, result, connection, placement);
}
// Six arguments, five of them strings in a row: a swapped pair would still compile, so their order
// must match the interface and the Analitycs function.
void YandexTolvernAnalytics::AdRevenuePaid(double revenue, const std::string& AdUnitIdentifier,
                                           const std::string& currency, const std::string& networkName,
                                           const std::string& countryCode, const std::string& adFormat) {
    Analitycs::AdRevenuePaid(revenue, AdUnitIdentifier, currency, networkName, countryCode, adFormat);
}
void YandexTolvernAnalytics::OnPaused(int time, int killCount, int deathCount) {
    Analitycs::OnPaused(time, killCount, deathCount);
}
void YandexTolvernAnalytics::WeaponUpgraded(WeaponType weapon, int weaponLevel) {
    Analitycs::WeaponUpgraded(weapon, weaponLevel);
}
void YandexTolvernAnalytics::HeroWayItemGetterEvent(const std::string& count) {
    Analitycs::HeroWayItemGetterEvent(count);
}
void YandexTolvernAnalytics::HeroWayItemUnlockEvent(const std::string& count) {
    Analitycs::HeroWayItemUnlockEvent(count);
}
void YandexTolvernAnalytics::LootboxesOpennedCount(int lootboxCount) { Analitycs::LootboxesOpennedCount(lootboxCount); }
void YandexTolvernAnalytics::WeaponUnlocked(WeaponType weapon) { Analitycs::WeaponUnlocked(weapon); }
void YandexTolvernAnalytics::OnRateAs(int result, int level) { Analitycs::OnRateAs(result, level); }
void YandexTolvernAnalytics::SkinUnlocked(const std::string& type, const std::string& name,
                                          const std::string& rarity, const std::string& unlockType) {
    Analitycs::SkinUnlocked(type, name, rarity, unlockType);
}
void YandexTolvernAnalytics::LootBoxUnlocked(const std::string& reason, const std::string& placement) {
    // The text begins with a space of its own, unlike the other messages here, so anything that
    // matches on the exact log line has to allow for it.
    Say(engine::Format(" LootBoxUnlocked: {0}, {1}", reason, placement));
    Analitycs::LootBoxUnlocked(reason, placement);
}
void YandexTolvernAnalytics::HeroWayConversionEvent(const std::string& reason) {
    Analitycs::HeroWayConversionEvent(reason);
}
void YandexTolvernAnalytics::OnSettingsOpened(const std::string& placement) { Analitycs::OnSettingsOpened(placement); }
void YandexTolvernAnalytics::OnSettingsClosed(const std::string& placement) { Analitycs::OnSettingsClosed(placement); }
void YandexTolvernAnalytics::OnVibrationChanged(bool state) { Analitycs::OnVibrationChanged(state); }
void YandexTolvernAnalytics::OnVolumeChanged(float volume) { Analitycs::OnVolumeChanged(volume); }

void YandexTolvernAnalytics::LevelStartedY(int levelIndex, int levelCount, int levelLoop,
                                           const std::string& levelName, WeaponType weapon) {
    // Neither the loop number nor the weapon is logged, though both are forwarded below.
    Say(engine::Format("lvlIndex {0}, lvlCount {1}, lvlName {2}", levelIndex, levelCount, levelName));
    Analitycs::LevelStartedY(levelIndex, levelCount, levelLoop, levelName, weapon);
}

// Ends a level in a fixed order: log, collect the figures the caller does not supply, report, then
// stop the timer.
void YandexTolvernAnalytics::TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount,
                                        int boxesDestroyed, int place) {
    // The mode is turned into its name for the log, while the report below receives the enum
    // itself. The final place is left out of this line.
    Say(engine::Format("win {0}, reason {1}, gameMode {2}, tokenCount {3}, boxesDestroyed {4}\r\n", win, reason,
                       engine::Enum::ToString(gameMode), tokenCount, boxesDestroyed));
    // The cast drops any fraction, so a level time of 61.9 is reported as 61. With no timer
    // attached the time is reported as 0 and the event is still sent.
    const int time = _analitycTimer ? static_cast<int>(_analitycTimer->LevelTime()) : 0;
    // The player may already be gone when the level ends; the kills then count as 0 and the report
    // goes out all the same.
    const Player* player = InputInit::Player.Get();
    const int kills = player ? player->KillsAmount : 0;
    // Deaths come from a shared counter in PlayerExtension and not from the player object, so they
    // are available even when the player is null.
    Analitycs::LevelFinishedY(time, win, reason, kills, PlayerExtension::PlayerDeathCount, gameMode, tokenCount,
                              boxesDestroyed, place);
    // Stopped after its time has been read and reported, so that stopping cannot affect the figure
    // sent for this level.
    if (_analitycTimer) _analitycTimer->StopTimer();
}

void YandexTolvernAnalytics::OnReturnToGame() { Analitycs::OnReturnToGame(); }

}  // namespace Tolvern
