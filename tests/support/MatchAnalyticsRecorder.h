/*
 * Turns the calls made through Game::Analytics into data a test can compare. Level start and end,
 * pause, return to the game and the settings window each append one line to a shared vector, which
 * Count searches by prefix. The remaining overrides raise one shared counter and drop their
 * arguments. Nothing here empties the lines or the counter, so a recorder kept through two matches
 * holds the reports of both.
 */
#pragma once
// An analytics sink for match tests: the match's reports are kept as text lines in the order
// they came ("LevelStartedY 0 1 1 team_brawl Pistol"), every other report is counted only.
// Install it with Install(); the engine's reset puts Game::Analytics back to none.
#include <string>
#include <vector>

#include "core/Game.h"
#include "engine/text/Format.h"
#include "platform/ITolvernAnalytics.h"

namespace engine::testing {

class MatchAnalyticsRecorder : public ::Tolvern::ITolvernAnalytics {
public:
    using WeaponType = ::Tolvern::WeaponType;
    using GameMode = ::Tolvern::GameMode;

    // Game::Analytics keeps only the address of this object, so the recorder has to live for as
    // long as reports can still be sent through it.
    void Install() { ::Tolvern::Game::Analytics = this; }
    // With one "OnSettingsOpened" line and one "OnSettingsClosed" line, the prefix "OnSettings"
    // gives 2 and "OnSettingsOpened" gives 1. An empty prefix counts every line.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    void LevelStartedY(int levelIndex, int levelCount, int levelLoop, const std::string& levelName,
                       WeaponType weapon) override {
        // The fields are joined by single spaces without quotes, so a level name with a space in
        // it can't be told apart from two fields.
        lines.push_back(engine::Format("LevelStartedY {0} {1} {2} {3} {4}", levelIndex, levelCount, levelLoop,
                                       levelName, weapon));
    }
    void TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount, int boxesDestroyed,
                    int place) override {
        // The outcome stands right after the name, so a prefix can separate wins from losses
        // without spelling out the later fields.
        lines.push_back(engine::Format("TBEndLevel {0} {1} {2} {3} {4} {5}", win, reason, gameMode, tokenCount,
                                       boxesDestroyed, place));
    }
    void OnPaused(int time, int killCount, int deathCount) override {
        lines.push_back(engine::Format("OnPaused {0} {1} {2}", time, killCount, deathCount));
    }
    void OnReturnToGame() override { lines.push_back("OnReturnToGame"); }
    // An empty placement still leaves the space after the name, and an exact comparison has to
    // include it.
    void OnSettingsOpened(const std::string& placement) override { lines.push_back("OnSettingsOpened " + placement); }
    void OnSettingsClosed(const std::string& placement) override { lines.push_back("OnSettingsClosed " + placement); }

    // From here on a test can tell that something was reported, but not which report it was or
    // with what values.
    void PlayerKillEnemy() override { ++others; }
    void PlayerDead() override { ++others; }
    void PlayerFillTurret() override { ++others; }
    void PlayerDestroyTower() override { ++others; }
    void PlayerUpgraded(int) override { ++others; }
    void NextButtonPressed() override { ++others; }
    void BattleButtonPressed() override { ++others; }
    void ShopButtonPressed() override { ++others; }
    void TutorialEvent(const std::string&) override { ++others; }
    void TutorialStepStarted(int, const std::string&) override { ++others; }
    void TutorialStepDone(int, const std::string&, int) override { ++others; }
    void VideoAdsStarted(const std::string&, bool, bool, const std::string&) override { ++others; }
    void VideoAdsAvailable(const std::string&, bool, bool, const std::string&) override { ++others; }
    void VideoAdsWatch(const std::string&, ::Tolvern::ApplovinRewardEndState, bool, const std::string&) override {
        ++others;
    }
    void RewardAdsWatch(const std::string&, ::Tolvern::ApplovinRewardEndState, bool, const std::string&) override {
        ++others;
    }
    void AdRevenuePaid(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        ++others;
    }
    void WeaponUpgraded(WeaponType, int) override { ++others; }
    void HeroWayItemGetterEvent(const std::string&) override { ++others; }
    void HeroWayItemUnlockEvent(const std::string&) override { ++others; }
    void LootboxesOpennedCount(int) override { ++others; }
    void WeaponUnlocked(WeaponType) override { ++others; }
    void OnRateAs(int, int) override { ++others; }
    void SkinUnlocked(const std::string&, const std::string&, const std::string&, const std::string&) override {
        ++others;
    }
    void LootBoxUnlocked(const std::string&, const std::string&) override { ++others; }
    void HeroWayConversionEvent(const std::string&) override { ++others; }
    void OnVibrationChanged(bool) override { ++others; }
    void OnVolumeChanged(float) override { ++others; }

    std::vector<std::string> lines;
    int others = 0;
};

}  // namespace engine::testing
