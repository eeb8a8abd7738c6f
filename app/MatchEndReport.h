#pragma once
// The headless game's watch on the analytics: it stands in Game::Analytics in front of the
// game's own analytics, keeps the match end's report (win, reason, mode, tokens, boxes, place)
// for the run's result and the tutorial's stage reports for the run's log, and hands every
// report on to the game's analytics (whose events the run's log prints).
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

    // The game's own analytics, which this one stands in front of: every report is handed on
    // to it after it was read here.
    ITolvernAnalytics* game = nullptr;

    void TBEndLevel(bool win, const std::string& reason, GameMode gameMode, int tokenCount, int boxesDestroyed,
                    int place) override {
        _last = MatchEnd{win, reason, gameMode, tokenCount, boxesDestroyed, place};
        if (onReport) onReport(*_last);
        if (game) game->TBEndLevel(win, reason, gameMode, tokenCount, boxesDestroyed, place);
    }
    void TutorialStepStarted(int index, const std::string& name) override {
        _tutorialSteps.push_back("started " + std::to_string(index) + " " + name);
        if (game) game->TutorialStepStarted(index, name);
    }
    void TutorialStepDone(int index, const std::string& name, int seconds) override {
        _tutorialSteps.push_back("done " + std::to_string(index) + " " + name + " after " + std::to_string(seconds) +
                                 " s");
        if (game) game->TutorialStepDone(index, name, seconds);
    }

#define TOLVERN_FORWARD(call) \
    if (game) game->call
    void PlayerKillEnemy() override { TOLVERN_FORWARD(PlayerKillEnemy()); }
    void PlayerDead() override { TOLVERN_FORWARD(PlayerDead()); }
    void PlayerFillTurret() override { TOLVERN_FORWARD(PlayerFillTurret()); }
    void PlayerDestroyTower() override { TOLVERN_FORWARD(PlayerDestroyTower()); }
    void PlayerUpgraded(int l) override { TOLVERN_FORWARD(PlayerUpgraded(l)); }
    void NextButtonPressed() override { TOLVERN_FORWARD(NextButtonPressed()); }
    void BattleButtonPressed() override { TOLVERN_FORWARD(BattleButtonPressed()); }
    void ShopButtonPressed() override { TOLVERN_FORWARD(ShopButtonPressed()); }
    void TutorialEvent(const std::string& s) override { TOLVERN_FORWARD(TutorialEvent(s)); }
    void VideoAdsStarted(const std::string& t, bool r, bool c, const std::string& p) override {
        TOLVERN_FORWARD(VideoAdsStarted(t, r, c, p));
    }
    void VideoAdsAvailable(const std::string& t, bool r, bool c, const std::string& p) override {
        TOLVERN_FORWARD(VideoAdsAvailable(t, r, c, p));
    }
    void VideoAdsWatch(const std::string& t, ApplovinRewardEndState r, bool c, const std::string& p) override {
        TOLVERN_FORWARD(VideoAdsWatch(t, r, c, p));
    }
    void RewardAdsWatch(const std::string& t, ApplovinRewardEndState r, bool c, const std::string& p) override {
        TOLVERN_FORWARD(RewardAdsWatch(t, r, c, p));
    }
    void AdRevenuePaid(double v, const std::string& u, const std::string& cur, const std::string& n,
                       const std::string& cc, const std::string& f) override {
        TOLVERN_FORWARD(AdRevenuePaid(v, u, cur, n, cc, f));
    }
    void OnPaused(int t, int k, int d) override { TOLVERN_FORWARD(OnPaused(t, k, d)); }
    void WeaponUpgraded(WeaponType w, int l) override { TOLVERN_FORWARD(WeaponUpgraded(w, l)); }
    void HeroWayItemGetterEvent(const std::string& c) override { TOLVERN_FORWARD(HeroWayItemGetterEvent(c)); }
    void HeroWayItemUnlockEvent(const std::string& c) override { TOLVERN_FORWARD(HeroWayItemUnlockEvent(c)); }
    void LootboxesOpennedCount(int c) override { TOLVERN_FORWARD(LootboxesOpennedCount(c)); }
    void WeaponUnlocked(WeaponType w) override { TOLVERN_FORWARD(WeaponUnlocked(w)); }
    void OnRateAs(int r, int l) override { TOLVERN_FORWARD(OnRateAs(r, l)); }
    void SkinUnlocked(const std::string& t, const std::string& n, const std::string& r, const std::string& u) override {
        TOLVERN_FORWARD(SkinUnlocked(t, n, r, u));
    }
    void LootBoxUnlocked(const std::string& r, const std::string& p) override { TOLVERN_FORWARD(LootBoxUnlocked(r, p)); }
    void HeroWayConversionEvent(const std::string& r) override { TOLVERN_FORWARD(HeroWayConversionEvent(r)); }
    void OnSettingsOpened(const std::string& p) override { TOLVERN_FORWARD(OnSettingsOpened(p)); }
    void OnSettingsClosed(const std::string& p) override { TOLVERN_FORWARD(OnSettingsClosed(p)); }
    void OnVibrationChanged(bool s) override { TOLVERN_FORWARD(OnVibrationChanged(s)); }
    void OnVolumeChanged(float v) override { TOLVERN_FORWARD(OnVolumeChanged(v)); }
    void LevelStartedY(int i, int c, int l, const std::string& n, WeaponType w) override {
        TOLVERN_FORWARD(LevelStartedY(i, c, l, n, w));
    }
    void OnReturnToGame() override { TOLVERN_FORWARD(OnReturnToGame()); }
#undef TOLVERN_FORWARD

private:
    std::optional<MatchEnd> _last;
    std::vector<std::string> _tutorialSteps;
};

}  // namespace Tolvern::App
