/*
 * Declares the scene component that receives the game's play events: fights, weapon and hero
 * progress, lootboxes, skins, ads, tutorial steps, settings, and the start and end of a level. As
 * a Behaviour it sits on a scene object, and as an ITolvernAnalytics it can be called by code that
 * knows the interface alone. Event details arrive as arguments, while TBEndLevel also draws on the
 * timer and the player.
 */
#pragma once
// The game's analytics: stores itself in Game::Analytics when created and hands every report to
// Analitycs, logging the menu, tutorial and level reports first. The match end is filled in
// here: the level time from the timer, the player's kills and deaths.
#include "engine/scene/Behaviour.h"
#include "platform/ITolvernAnalytics.h"

namespace Tolvern {

// A forward declaration is enough because the class holds just a pointer; code that calls the
// timer has to include its definition.
class AnalitycTimer;

class YandexTolvernAnalytics : public engine::Behaviour, public ITolvernAnalytics {
public:
    // The colour tag closes before the line break, so the heading alone is cyan and the report's
    // text begins on the line below.
    static constexpr const char* kLogHead = "<color=cyan>Analitycs</color>\r\n";
    // Starts null, so it has to be assigned before the level time can be read through it.
    AnalitycTimer* _analitycTimer = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void PlayerKillEnemy() override;
    void PlayerDead() override;
    void PlayerFillTurret() override;
    void PlayerDestroyTower() override;
    void PlayerUpgraded(int playerLevel) override;
    void NextButtonPressed() override;
    void BattleButtonPressed() override;
    void ShopButtonPressed() override;
    void TutorialEvent(const std::string& step) override;
    void TutorialStepStarted(int stepIndex, const std::string& stepName) override;
    // Carries the same index and name as TutorialStepStarted, which lets a finished step be
    // matched with its start.
    void TutorialStepDone(int stepIndex, const std::string& stepName, int time) override;
    void VideoAdsStarted(const std::string& adType, bool result, bool connection, const std::string& placement) override;
    void VideoAdsAvailable(const std::string& adType, bool result, bool connection,
                           const std::string& placement) override;
    // The started and available reports take a bool result; a watch takes an end state instead, so
    // callers must pass how the ad ended.
    void VideoAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                       const std::string& placement) override;
    void RewardAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                        const std::string& placement) override;
    void AdRevenuePaid(double revenue, const std::string& AdUnitIdentifier, const std::string& currency,
                       const std::string& networkName, const std::string& countryCode,
                       const std::string& adFormat) override;
    // The caller supplies the time and both counts here, unlike TBEndLevel, which looks them up
    // itself.
    void OnPaused(int time, int killCount, int deathCount) override;
    void WeaponUpgraded(WeaponType weapon, int weaponLevel) override;
    void HeroWayItemGetterEvent(const std::string& count) override;
    void HeroWayItemUnlockEvent(const std::string& count) override;
    void LootboxesOpennedCount(int lootboxCount) override;
    void WeaponUnlocked(WeaponType weapon) override;
    void OnRateAs(int result, int level) override;
    void SkinUnlocked(const std::string& type, const std::string& name, const std::string& rarity,
                      const std::string& unlockType) override;
    void LootBoxUnlocked(const std::string& reason, const std::string& placement) override;
    void HeroWayConversionEvent(const std::string& reason) override;
    void OnSettingsOpened(const std::string& placement) override;
    void OnSettingsClosed(const std::string& placement) override;
    void OnVibrationChanged(bool state) override;
    void OnVolumeChanged(float volume) override;
    void LevelStartedY(int levelIndex, int levelCount, int levelLoop, const std::string& levelName,
                       WeaponType weapon) override;
    // Logs, reports the end with the timer's whole seconds and the player's kills and deaths,
    // then stops the timer.
    void TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount, int boxesDestroyed,
                    int place) override;
    void OnReturnToGame() override;
};

}  // namespace Tolvern
