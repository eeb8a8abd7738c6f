/*
 * Turns the end of a royal battle into a place, a cup change and a win or loss. The place goes to
 * analytics and to the place event first, then the cups go to the battle pass and into the saved
 * preferences, and the end handler starts the closing sequence last. Offline, none of this happens
 * and the level is simply left.
 */
#include "match/BRMatchEndRewards.h"

#include <algorithm>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Game.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "match/BattleRoyalOffMode.h"
#include "match/GameMode.h"
#include "match/LevelEndHandler.h"
#include "match/Targets.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

void BRMatchEndRewards::CalcBRRewards() {
    if (!Saves::GameTime::IsConnectedToInternet) {
        if (_levelEndHandler) _levelEndHandler->LeaveLevel();
        return;
    }
    Player* player = InputInit::Player.Get();
    const bool alive = player && player->IsAlive();
    // The player is already off the list when out, hence the plus one: four fighters left means
    // place 5, which pays 2 cups.
    const int count = alive ? 1 : Targets::_().Characters().Count() + 1;
    const int place = std::clamp(count, 1, std::max(1, static_cast<int>(_cupsPerPlaces.size())));
    engine::Debug::Log("Player Place :" + std::to_string(place));
    const int tokens = player && player->Tokens ? player->Tokens->TokenCount : 0;
    const int boxes = _mode ? _mode->BoxesDestroyedByPlayer : 0;
    if (Game::Analytics)
        Game::Analytics->TBEndLevel(alive, alive ? "player_left" : "player_dead", GameMode::RoyalBattle, tokens, boxes,
                                    place);
    _onPlace.Invoke(place);
    // The clamp above keeps the index inside the table. An empty table pays 0, and 0 counts as a
    // loss below.
    const int cups = _cupsPerPlaces.empty() ? 0 : _cupsPerPlaces[place - 1];
    engine::Debug::Log("Place " + std::to_string(place) + ", Cups " + std::to_string(cups));
    if (_battlePass) {
        _battlePass->gameObject()->SetActive(true);
        _battlePass->CupToAdd(cups);
    }
    Saves::PlayerPrefsExtension::SetInt(LevelEndHandler::kCupsKey, cups);
    if (!_levelEndHandler) return;
    if (cups <= 0)
        _levelEndHandler->PlayerTeamLose();
    else
        _levelEndHandler->PlayerTeamWin();
}

}  // namespace Tolvern
