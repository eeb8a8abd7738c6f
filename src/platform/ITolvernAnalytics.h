/*
 * Declares the abstract set of game events that can be reported, so that game code depends on this
 * interface and not on a particular backend. Callers go through the pointer in Game::Analytics;
 * YandexTolvernAnalytics puts itself there when it is created, and tests can substitute a
 * recorder. The operations return nothing, so a caller gets no word on whether an event was
 * delivered. Since they are pure virtual, a new operation must be overridden in each concrete
 * implementation before that class can be instantiated.
 */
#pragma once
#include <string>

#include "match/GameMode.h"
#include "platform/ApplovinRewardEndState.h"
#include "weapons/WeaponType.h"

namespace Tolvern {

// One operation per game event; held in Game::Analytics.
class ITolvernAnalytics {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~ITolvernAnalytics() = default;
    virtual void PlayerKillEnemy() = 0;
    virtual void PlayerDead() = 0;
    virtual void PlayerFillTurret() = 0;
    virtual void PlayerDestroyTower() = 0;
    virtual void PlayerUpgraded(int playerLevel) = 0;
    virtual void NextButtonPressed() = 0;
    virtual void BattleButtonPressed() = 0;
    virtual void ShopButtonPressed() = 0;
    virtual void TutorialEvent(const std::string& step) = 0;
    virtual void TutorialStepStarted(int stepIndex, const std::string& stepName) = 0;
    virtual void TutorialStepDone(int stepIndex, const std::string& stepName, int time) = 0;
    virtual void VideoAdsStarted(const std::string& adType, bool result, bool connection,
                                 const std::string& placement) = 0;
    virtual void VideoAdsAvailable(const std::string& adType, bool result, bool connection,
                                   const std::string& placement) = 0;
    // Receives the end state when an interstitial is dismissed; rewarded videos report theirs
    // through RewardAdsWatch.
    virtual void VideoAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                               const std::string& placement) = 0;
    virtual void RewardAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                                const std::string& placement) = 0;
    virtual void AdRevenuePaid(double revenue, const std::string& AdUnitIdentifier,
                               const std::string& currency, const std::string& networkName,
                               const std::string& countryCode, const std::string& adFormat) = 0;
    // The caller supplies the time and both counts here, unlike TBEndLevel, where the
    // implementation has to find them itself.
    virtual void OnPaused(int time, int killCount, int deathCount) = 0;
    virtual void WeaponUpgraded(WeaponType weapon, int weaponLevel) = 0;
    virtual void HeroWayItemGetterEvent(const std::string& count) = 0;
    virtual void HeroWayItemUnlockEvent(const std::string& count) = 0;
    virtual void LootboxesOpennedCount(int lootboxCount) = 0;
    virtual void WeaponUnlocked(WeaponType weapon) = 0;
    virtual void OnRateAs(int result, int level) = 0;
    virtual void SkinUnlocked(const std::string& type, const std::string& name, const std::string& rarity,
                              const std::string& unlockType) = 0;
    virtual void LootBoxUnlocked(const std::string& reason, const std::string& placement) = 0;
    virtual void HeroWayConversionEvent(const std::string& reason) = 0;
    virtual void OnSettingsOpened(const std::string& placement) = 0;
    virtual void OnSettingsClosed(const std::string& placement) = 0;
    virtual void OnVibrationChanged(bool state) = 0;
    virtual void OnVolumeChanged(float volume) = 0;
    virtual void LevelStartedY(int levelIndex, int levelCount, int levelLoop, const std::string& levelName,
                               WeaponType weapon) = 0;
    // Carries no duration, kills or deaths; YandexTolvernAnalytics adds them from its timer and
    // the player state before passing the event on.
    virtual void TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount,
                            int boxesDestroyed, int place) = 0;
    virtual void OnReturnToGame() = 0;
};

}  // namespace Tolvern
