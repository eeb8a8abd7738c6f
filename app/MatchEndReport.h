#pragma once
// The headless game's analytics service: it keeps the match end's own report (win, reason,
// mode, tokens, boxes, place) for the run's result and the tutorial's stage reports for the
// run's log; every other event is the recorded analytics of platform/Analitycs already, so
// nothing else is kept here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ITolvernAnalytics.h"

namespace Tolvern::App {

struct MatchEnd {
    bool win = false;
    std::string reason;
    GameMode mode = GameMode::TeamBrawl;
    int tokens = 0;
    int boxes = 0;
    int place = 0;
};

class MatchEndReport : public ITolvernAnalytics {
public:
    // Called with each report as it arrives (before the level unloads).
    std::function<void(const MatchEnd&)> onReport;
    const std::optional<MatchEnd>& last() const { return _last; }
    // "started 1 move_player", "done 2 move_player after 3 s", ... in the order reported.
    const std::vector<std::string>& tutorialSteps() const { return _tutorialSteps; }

    void TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount, int boxesDestroyed,
                    int place) override {
        _last = MatchEnd{win, reason, gameMode, tokenCount, boxesDestroyed, place};
        if (onReport) onReport(*_last);
    }

    void PlayerKillEnemy() override {}
    void PlayerDead() override {}
    void PlayerFillTurret() override {}
    void PlayerDestroyTower() override {}
    void PlayerUpgraded(int) override {}
    void NextButtonPressed() override {}
    void BattleButtonPressed() override {}
    void ShopButtonPressed() override {}
    void TutorialEvent(const std::string&) override {}
    void TutorialStepStarted(int index, const std::string& name) override {
        _tutorialSteps.push_back("started " + std::to_string(index) + " " + name);
    }
    void TutorialStepDone(int index, const std::string& name, int seconds) override {
        _tutorialSteps.push_back("done " + std::to_string(index) + " " + name + " after " + std::to_string(seconds) +
                                 " s");
    }
    void VideoAdsStarted(const std::string&, bool, bool, const std::string&) override {}
    void VideoAdsAvailable(const std::string&, bool, bool, const std::string&) override {}
    void VideoAdsWatch(const std::string&, ApplovinRewardEndState, bool, const std::string&) override {}
    void RewardAdsWatch(const std::string&, ApplovinRewardEndState, bool, const std::string&) override {}
    void AdRevenuePaid(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void OnPaused(int, int, int) override {}
    void WeaponUpgraded(WeaponType, int) override {}
    void HeroWayItemGetterEvent(const std::string&) override {}
    void HeroWayItemUnlockEvent(const std::string&) override {}
    void LootboxesOpennedCount(int) override {}
    void WeaponUnlocked(WeaponType) override {}
    void OnRateAs(int, int) override {}
    void SkinUnlocked(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void LootBoxUnlocked(const std::string&, const std::string&) override {}
    void HeroWayConversionEvent(const std::string&) override {}
    void OnSettingsOpened(const std::string&) override {}
    void OnSettingsClosed(const std::string&) override {}
    void OnVibrationChanged(bool) override {}
    void OnVolumeChanged(float) override {}
    void LevelStartedY(int, int, int, const std::string&, WeaponType) override {}
    void OnReturnToGame() override {}

private:
    std::optional<MatchEnd> _last;
    std::vector<std::string> _tutorialSteps;
};

}  // namespace Tolvern::App
