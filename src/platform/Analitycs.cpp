#include "platform/Analitycs.h"

#include "engine/storage/PlayerPrefs.h"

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

void Analitycs::SendEventToYandex(const std::string& eventName, const Parameters& parameters) {
    _sent.push_back({eventName, parameters});
}

void Analitycs::ResetStatics() {
    _level = YLevel{};
    _sent.clear();
}

}  // namespace Tolvern
