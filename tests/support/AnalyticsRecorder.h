/*
 * Turns four analytics calls into text: tutorial step started, tutorial step done, level started
 * and level ended each append one space-separated line to a public vector, in the order the calls
 * arrive. The other overrides have empty bodies, so calling them leaves no trace in the record. A
 * test passes the recorder in as the analytics interface, runs its scenario and then reads the
 * vector.
 */
#pragma once
// An analytics facade that keeps the reports a match makes, as lines, for tests to compare.
#include <string>
#include <vector>

#include "engine/text/Enum.h"
#include "platform/ITolvernAnalytics.h"

namespace engine::testing {

class AnalyticsRecorder : public Tolvern::ITolvernAnalytics {
public:
    std::vector<std::string> lines;

    void PlayerKillEnemy() override {}
    void PlayerDead() override {}
    void PlayerFillTurret() override {}
    void PlayerDestroyTower() override {}
    void PlayerUpgraded(int) override {}
    void NextButtonPressed() override {}
    void BattleButtonPressed() override {}
    void ShopButtonPressed() override {}
    void TutorialEvent(const std::string&) override {}
    // Index 2 and name "aim" give "started 2 aim"; a name with spaces goes in unquoted.
    void TutorialStepStarted(int index, const std::string& name) override {
        lines.push_back("started " + std::to_string(index) + " " + name);
    }
    // The last int is unnamed and left out of the line, so a test can't tell two calls apart by
    // it.
    void TutorialStepDone(int index, const std::string& name, int) override {
        lines.push_back("done " + std::to_string(index) + " " + name);
    }
    void VideoAdsStarted(const std::string&, bool, bool, const std::string&) override {}
    void VideoAdsAvailable(const std::string&, bool, bool, const std::string&) override {}
    void VideoAdsWatch(const std::string&, Tolvern::ApplovinRewardEndState, bool, const std::string&) override {}
    void RewardAdsWatch(const std::string&, Tolvern::ApplovinRewardEndState, bool, const std::string&) override {}
    void AdRevenuePaid(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void OnPaused(int, int, int) override {}
    void WeaponUpgraded(Tolvern::WeaponType, int) override {}
    void HeroWayItemGetterEvent(const std::string&) override {}
    void HeroWayItemUnlockEvent(const std::string&) override {}
    void LootboxesOpennedCount(int) override {}
    void WeaponUnlocked(Tolvern::WeaponType) override {}
    void OnRateAs(int, int) override {}
    void SkinUnlocked(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void LootBoxUnlocked(const std::string&, const std::string&) override {}
    void HeroWayConversionEvent(const std::string&) override {}
    void OnSettingsOpened(const std::string&) override {}
    void OnSettingsClosed(const std::string&) override {}
    void OnVibrationChanged(bool) override {}
    void OnVolumeChanged(float) override {}
    // Index 3, count 5, loop 1 and name "Dock" give "level started 3 5 1 Dock"; the weapon type is
    // not recorded.
    void LevelStartedY(int index, int count, int loop, const std::string& name, Tolvern::WeaponType) override {
        lines.push_back("level started " + std::to_string(index) + " " + std::to_string(count) + " " +
                        std::to_string(loop) + " " + name);
    }
    void TBEndLevel(bool win, const std::string& reason, Tolvern::GameMode mode, int tokens, int boxes,
                    int place) override {
        // The leading std::string is needed: a literal plus the const char* picked by ?: would add
        // two pointers, which doesn't compile. A win with reason "time", 12 tokens, 2 boxes and
        // place 1 gives "level end win time", the mode's text, then "12 2 1".
        lines.push_back(std::string("level end ") + (win ? "win " : "loss ") + reason + " " + engine::Enum::ToString(mode) + " " +
                        std::to_string(tokens) + " " + std::to_string(boxes) + " " + std::to_string(place));
    }
    void OnReturnToGame() override {}
};

}  // namespace engine::testing
