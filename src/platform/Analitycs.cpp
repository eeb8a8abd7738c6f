#include "platform/Analitycs.h"

#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"

namespace Tolvern {

Analitycs::YLevel Analitycs::_level;

Analitycs::Parameters Analitycs::ContextWithoutWeapon() {
    return {{"level_number", _level.LevelIndex},
            {"level_count", _level.LevelCount},
            {"level_loop", _level.LevelLoop},
            {"level_name", _level.LevelName}};
}

void Analitycs::BattleButtonPressed() {
    SendEventToYandex("battle_button_pressed", ContextWithoutWeapon());
}

void Analitycs::SendOldFinishLevel() {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey("HasOld")) return;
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
    SendEventToYandex("rate_us", {{"show_reason", "after_" + std::to_string(level) + "_level"}, {"rate_result", result}});
}
void Analitycs::PlayerUpgraded(int playerLevel) {
    SendEventToYandex("player_upgraded", {{"player_level", playerLevel}});
}
void Analitycs::TutorialEvent(const std::string& step) {
    SendEventToYandex("main_menu_tutorial", {{"step", step}});
}

void Analitycs::Offerwall(const std::string& eventName) {
    engine::Debug::Log("Send Event (" + eventName + ")");
    SendEventToYandex(eventName, {});
}

void Analitycs::SendEventToYandex(const std::string& eventName, const Parameters& parameters) {
    _sent.push_back({eventName, parameters});
}

std::string Analitycs::Describe(const SentEvent& e) {
    std::string text = e.name;
    for (const auto& [key, value] : e.parameters) {
        text += " " + key + "=";
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    text += v;
                else
                    text += engine::Str(v);
            },
            value);
    }
    return text;
}

void Analitycs::ResetStatics() {
    _level = YLevel{};
    _sent.clear();
}

}  // namespace Tolvern
