/*
 * Turns a team brawl's result into a signed cup change, which AddCups hands to the result bar and
 * stores under one key. The win flag set along the way decides whether TryStartUITutorial does
 * anything.
 */
#include "economy/heroway/TBRewards.h"

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/MainMenu.h"
#include "economy/LevelFinishBattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "match/LevelController.h"
#include "saves/PlayerPrefsExtension.h"
#include "ui/tutorial/TutorialManager.h"

namespace Tolvern {

void TBRewards::OnTeamWin(Team team) {
    Player* player = InputInit::Player.Get();
    // With no player object to ask, the team recorded in LevelController is used.
    const Team playerTeam = player ? player->Team() : LevelController::CurrentPlayerTeam();
    if (team == playerTeam) {
        OnMatchWon();
        return;
    }
    _isMatchWon = false;
    AddCups(_cupsCountWhenLose);
}

void TBRewards::OnMatchWon() {
    _isMatchWon = true;
    // The win flag is already set, so a win before the tutorial is done pays no cups but still
    // lets TryStartUITutorial run.
    if (!_levelController || !_levelController->IsTutorialDone()) return;
    if (_levelFinishBattlePass) _levelFinishBattlePass->gameObject()->SetActive(true);
    AddCups(_cupsCountWhenWin);
}

void TBRewards::OnMatchLose() {
    _isMatchWon = false;
    AddCups(_cupsCountWhenLose);
}

void TBRewards::AddCups(int cups) {
    if (_levelFinishBattlePass) _levelFinishBattlePass->CupToAdd(cups);
    // Overwrites the pending amount and does not sum: +10 followed by -1 leaves -1.
    Saves::PlayerPrefsExtension::SetInt(PlayerBattlePass::kCupsToAddAfterMatchKey, cups);
    engine::Debug::Log(engine::Format("Cups To Add {0}", cups));
}

void TBRewards::TryStartUITutorial() {
    if (!_isMatchWon) return;
    MainMenu* menu = MainMenu::Instance();
    if (TutorialManager* tutorials = menu ? menu->TutorialManager : nullptr) tutorials->StartTutorials();
}

}  // namespace Tolvern
