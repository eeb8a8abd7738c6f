/*
 * Turns game happenings into named events with ordered key/value parameters and appends them to
 * one in-memory list. LevelStartedY stores a snapshot of the level in shared static state, and
 * later level, button and ad events read their level fields from it, so it has to run before them.
 * Level results, watched ads and ad revenue are also passed on to AutoTavr. A pause writes a
 * provisional finish report to PlayerPrefs, which is either cancelled on return or sent later as a
 * lost level.
 */
#include "platform/Analitycs.h"

#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "engine/core/Exceptions.h"
#include "platform/remote/AutoTavr.h"

namespace Tolvern {

// The level last started. Finishing a level does not clear it, so buttons pressed afterwards still
// report that level until the next start or ResetStatics.
Analitycs::YLevel Analitycs::_level;

// Builds a fresh list from the current snapshot on each call, so callers can append their own
// entries without touching shared state.
Analitycs::Parameters Analitycs::ContextWithoutWeapon() {
    return {{"level_number", _level.LevelIndex},
            {"level_count", _level.LevelCount},
            {"level_loop", _level.LevelLoop},
            {"level_name", _level.LevelName}};
}

Analitycs::Parameters Analitycs::Context() {
    Parameters p = ContextWithoutWeapon();
    p.emplace_back("weapon_name", _level.WeaponName);
    return p;
}

void Analitycs::LevelStartedY(int levelIndex, int levelCount, int levelLoop, const std::string& levelName,
                              WeaponType weapon) {
    // Must be set before Context() is called below, or the start event would carry the previous
    // level's fields. The weapon is kept as its enum text, ready for reports and for PlayerPrefs.
    _level = {levelIndex, levelCount, levelLoop, levelName, engine::Enum::ToString(weapon)};
    SendEventToYandex("level_start", Context());
    AutoTavr::LevelStarted(levelCount);
}

// Starts without the weapon so that weapon_name lands after the counts; starting from Context()
// would put it ahead of time, and the order shows in Describe.
void Analitycs::LevelFinishedY(int time, bool win, const std::string& reason, int killsCount, int deathCount) {
    Parameters p = ContextWithoutWeapon();
    p.emplace_back("time", time);
    p.emplace_back("result", std::string(win ? "win" : "lose"));
    p.emplace_back("reason", reason);
    p.emplace_back("kill_count", killsCount);
    p.emplace_back("death_count", deathCount);
    p.emplace_back("weapon_name", _level.WeaponName);
    SendEventToYandex("level_finish", p);
    win ? AutoTavr::LevelWin(_level.LevelCount) : AutoTavr::LevelLose(_level.LevelCount);
}

// The same event name as the shorter overload, with token and box counts added at the end and a
// result that depends on the game mode.
void Analitycs::LevelFinishedY(int time, bool win, const std::string& reason, int killsCount, int deathCount,
                               GameMode gameMode, int tokenCount, int boxesDestroyed, int place) {
    Parameters p = ContextWithoutWeapon();
    p.emplace_back("time", time);
    // In RoyalBattle the result is the rank, so place 3 gives "place_3" whatever win says; in
    // other modes place is ignored.
    p.emplace_back("result", gameMode == GameMode::RoyalBattle ? "place_" + std::to_string(place)
                                                               : std::string(win ? "win" : "lose"));
    p.emplace_back("reason", reason);
    p.emplace_back("kill_count", killsCount);
    p.emplace_back("death_count", deathCount);
    p.emplace_back("weapon_name", _level.WeaponName);
    p.emplace_back("token_count", tokenCount);
    p.emplace_back("boxes_destroyed", boxesDestroyed);
    SendEventToYandex("level_finish", p);
    // Here win decides in RoyalBattle too, although the event above carries only the place.
    win ? AutoTavr::LevelWin(_level.LevelCount) : AutoTavr::LevelLose(_level.LevelCount);
}

// The combat events on this and the next two lines include the weapon; the turret and button
// events that follow leave it out.
void Analitycs::PlayerKillEnemy() { SendEventToYandex("player_kill_enemy", Context()); }
void Analitycs::PlayerDead() { SendEventToYandex("player_dead", Context()); }
void Analitycs::PlayerDestroyTower() { SendEventToYandex("player_destroy_tower", Context()); }
// A turret the player filled has its own event, apart from the next button's.
void Analitycs::PlayerFillTurret() { SendEventToYandex("player_fill_turret", ContextWithoutWeapon()); }
void Analitycs::NextButtonPressed() { SendEventToYandex("next_button_pressed", ContextWithoutWeapon()); }
void Analitycs::ShopButtonPressed() { SendEventToYandex("shop_button_pressed", ContextWithoutWeapon()); }

void Analitycs::BattleButtonPressed() {
    SendEventToYandex("battle_button_pressed", ContextWithoutWeapon());
}

// Start and done share the event name "tutorial" and differ by suffix: step 2 named "Move" gives
// "2_Move_start", then "2_Move_done".
void Analitycs::TutorialStepStarted(int stepIndex, const std::string& stepName) {
    SendEventToYandex("tutorial", {{"step_name", std::to_string(stepIndex) + "_" + stepName + "_start"}});
}

// Only the done event carries a time.
void Analitycs::TutorialStepDone(int stepIndex, const std::string& stepName, int time) {
    SendEventToYandex("tutorial", {{"step_name", std::to_string(stepIndex) + "_" + stepName + "_done"}, {"time", time}});
}

void Analitycs::OnSettingsOpened(const std::string& placement) {
    SendEventToYandex("settings_opened", {{"placement", placement}});
}
void Analitycs::OnSettingsClosed(const std::string& placement) {
    SendEventToYandex("settings_closed", {{"placement", placement}});
}
void Analitycs::OnVibrationChanged(bool state) {
    SendEventToYandex("vibration_changed", {{"state", std::string(state ? "on" : "off")}});
}
void Analitycs::OnVolumeChanged(float volume) {
    // The state is derived from the number: 0 reports "off", 0.3 reports "on", and the raw value
    // is sent beside it.
    SendEventToYandex("volume_changed", {{"value", volume}, {"state", std::string(volume > 0 ? "on" : "off")}});
}

void Analitycs::SkinUnlocked(const std::string& type, const std::string& name, const std::string& rarity,
                             const std::string& unlockType) {
    SendEventToYandex("skin_unlock",
                      {{"skin_type", type}, {"skin_name", name}, {"skin_rarity", rarity}, {"unlock_type", unlockType}});
}
void Analitycs::HeroWayConversionEvent(const std::string& reason) {
    SendEventToYandex("hero_way_conversion", {{"reason", reason}});
}
void Analitycs::HeroWayItemGetterEvent(const std::string& count) {
    SendEventToYandex("hero_way_item_getter", {{"count", count}});
}
void Analitycs::HeroWayItemUnlockEvent(const std::string& count) {
    SendEventToYandex("hero_way_item_unlock", {{"count", count}});
}

void Analitycs::VideoAdsAvailable(const std::string& adType, bool result, bool connection,
                                  const std::string& placement) {
    SendEventToYandex("video_ads_available", {{"ad_type", adType},
                                              {"placement", placement},
                                              {"result", std::string(result ? "success" : "not_available")},
                                              {"connection", connection}});
}

void Analitycs::VideoAdsStarted(const std::string& adType, bool result, bool connection, const std::string& placement) {
    SendEventToYandex("video_ads_started", {{"ad_type", adType},
                                            {"placement", placement},
                                            {"result", std::string(result ? "start" : "cancel")},
                                            {"connection", connection}});
}

// Shared by the two watch events. It adds the level numbers from the snapshot, but neither the
// level name nor the weapon.
Analitycs::Parameters Analitycs::AdParameters(const std::string& adType, ApplovinRewardEndState result,
                                              bool connection, const std::string& placement) {
    // Indexed by the enum's numeric value, so the order of these names has to follow
    // ApplovinRewardEndState; reordering either one changes what is reported.
    static constexpr const char* kResultNames[] = {"watched", "clicked", "canceled"};
    const auto index = static_cast<std::int32_t>(result);
    // Stops a value outside 0 to 2 from reading past the table. The callers build the parameters
    // before sending, so a throw here leaves no event queued and AutoTavr uncalled.
    if (index < 0 || index > 2)
        throw engine::ArgumentOutOfRangeException("Invalid result type: " + engine::Enum::ToString(result));
    return {{"ad_type", adType},
            {"placement", placement},
            {"result", std::string(kResultNames[index])},
            {"connection", connection},
            {"level_number", _level.LevelIndex},
            {"level_count", _level.LevelCount},
            {"level_loop", _level.LevelLoop}};
}

// Uses the same event name as RewardAdsWatch; in the event list only the adType given by the
// caller can tell them apart.
void Analitycs::VideoAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                              const std::string& placement) {
    SendEventToYandex("video_ads_watch", AdParameters(adType, result, connection, placement));
    // Any result but Canceled counts as watched, a click included. The level index is passed here,
    // while level results and revenue pass the level count.
    if (result != ApplovinRewardEndState::Canceled) AutoTavr::InterstitialWatched(_level.LevelIndex);
}

void Analitycs::RewardAdsWatch(const std::string& adType, ApplovinRewardEndState result, bool connection,
                               const std::string& placement) {
    SendEventToYandex("video_ads_watch", AdParameters(adType, result, connection, placement));
    if (result != ApplovinRewardEndState::Canceled) AutoTavr::RewardedWathed(_level.LevelIndex);
}

// Only the revenue is used; the five unnamed strings are ignored and no event is queued.
void Analitycs::AdRevenuePaid(double revenue, const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&) {
    AutoTavr::AdRevenuePaid(revenue, _level.LevelCount);
}

// Saves what a finish report needs, in case the player does not come back. Each pause overwrites
// the values of the one before.
void Analitycs::OnPaused(int time, int killCount, int deathCount) {
    using engine::PlayerPrefs;
    // Only the presence of this key is tested later; its value is not read.
    PlayerPrefs::SetInt("HasOld", 1);
    PlayerPrefs::SetInt("OldTime", time);
    PlayerPrefs::SetInt("OldIndex", _level.LevelIndex);
    PlayerPrefs::SetInt("OldCount", _level.LevelCount);
    PlayerPrefs::SetInt("OldLoop", _level.LevelLoop);
    PlayerPrefs::SetString("OldName", _level.LevelName);
    PlayerPrefs::SetString("OldWeapon", _level.WeaponName);
    PlayerPrefs::SetInt("OldKills", killCount);
    PlayerPrefs::SetInt("OldDeath", deathCount);
}

// Removing the marker is enough to cancel the saved report: the other Old keys remain, but
// SendOldFinishLevel returns before reading them.
void Analitycs::OnReturnToGame() { engine::PlayerPrefs::DeleteKey("HasOld"); }

// Reports a level that was paused and not resumed, as a loss with the reason "quit_game". Without
// a saved pause it does nothing.
void Analitycs::SendOldFinishLevel() {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey("HasOld")) return;
    // Filled from PlayerPrefs rather than from _level, which may be empty or belong to another
    // level by now. The fields follow the order of the shorter LevelFinishedY.
    Parameters report{{"level_number", PlayerPrefs::GetInt("OldIndex")},
                      {"level_count", PlayerPrefs::GetInt("OldCount")},
                      {"level_loop", PlayerPrefs::GetInt("OldLoop")},
                      {"level_name", PlayerPrefs::GetString("OldName")},
                      {"time", PlayerPrefs::GetInt("OldTime")},
                      {"result", std::string("lose")},
                      {"reason", std::string("quit_game")},
                      {"kill_count", PlayerPrefs::GetInt("OldKills")},
                      {"death_count", PlayerPrefs::GetInt("OldDeath")},
                      {"weapon_name", PlayerPrefs::GetString("OldWeapon")}};
    SendEventToYandex("level_finish", report);
    // Clears the marker so that a second call does not send the same report again.
    PlayerPrefs::DeleteKey("HasOld");
}

void Analitycs::WeaponUnlocked(WeaponType weapon) {
    SendEventToYandex("weapon_unlocked", {{"weapon_name", engine::Enum::ToString(weapon)}});
}

void Analitycs::WeaponUpgraded(WeaponType weapon, int weaponLevel) {
    SendEventToYandex("weapon_upgraded", {{"weapon_name", engine::Enum::ToString(weapon)}, {"weapon_level", weaponLevel}});
}

void Analitycs::LootBoxUnlocked(const std::string& reason, const std::string& placement) {
    SendEventToYandex("loot_box_unlocked", {{"reason", reason}, {"placement", placement}});
}
void Analitycs::LootboxesOpennedCount(int lootboxCount) {
    SendEventToYandex("lootbox_openned", {{"lootbox_openned", lootboxCount}});
}
void Analitycs::OnLootboxPanelOpened(const std::string& placement) {
    engine::Debug::Log("OnLootboxPanelOpened");
    SendEventToYandex("lootbox_panel_opened", {{"placement", placement}});
}
void Analitycs::OnLootboxPanelClosed(const std::string& placement) {
    engine::Debug::Log("OnLootboxPanelClosed");
    SendEventToYandex("lootbox_panel_closed", {{"placement", placement}});
}
void Analitycs::OnShopOpened(const std::string& placement) {
    engine::Debug::Log("OnShopOpened");
    SendEventToYandex("shop_opened", {{"placement", placement}});
}
void Analitycs::OnShopClosed(const std::string& placement) {
    engine::Debug::Log("OnShopClosed");
    SendEventToYandex("shop_closed", {{"placement", placement}});
}
void Analitycs::OnMoneyBoughtForGems(int gemsPrice, int amount) {
    engine::Debug::Log("OnMoneyBoughtForGems  " + std::to_string(gemsPrice) + "   " + std::to_string(amount));
    SendEventToYandex("money_bought_for_gems", {{"gems_price", gemsPrice}, {"amount", amount}});
}
void Analitycs::OnRateAs(int result, int level) {
    // The level is folded into the reason text: level 5 gives "after_5_level".
    SendEventToYandex("rate_us", {{"show_reason", "after_" + std::to_string(level) + "_level"}, {"rate_result", result}});
}
void Analitycs::PlayerUpgraded(int playerLevel) {
    SendEventToYandex("player_upgraded", {{"player_level", playerLevel}});
}
void Analitycs::TutorialEvent(const std::string& step) {
    SendEventToYandex("main_menu_tutorial", {{"step", step}});
}

// The caller's text becomes the event name itself, and the event has no parameters.
void Analitycs::Offerwall(const std::string& eventName) {
    engine::Debug::Log("Send Event (" + eventName + ")");
    SendEventToYandex(eventName, {});
}

// The senders above end here. Events keep their call order in _sent, which grows until
// ResetStatics empties it.
void Analitycs::SendEventToYandex(const std::string& eventName, const Parameters& parameters) {
    _sent.push_back({eventName, parameters});
}

// Gives one line per event, the name followed by its parameters in stored order, such as
// "settings_opened placement=menu".
std::string Analitycs::Describe(const SentEvent& e) {
    std::string text = e.name;
    for (const auto& [key, value] : e.parameters) {
        text += " " + key + "=";
        std::visit(
            [&](const auto& v) {
                // Chosen at compile time for each type the value can hold. Numbers must go through
                // Str, because adding an int straight to a std::string would append a single
                // character instead of its digits.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    text += v;
                else
                    text += engine::Str(v);
            },
            value);
    }
    return text;
}

// Clears both the level snapshot and the event list, so that neither carries over into what runs
// next.
void Analitycs::ResetStatics() {
    _level = YLevel{};
    _sent.clear();
}

}  // namespace Tolvern
