/*
 * Keeps the player's cup total in step with the save and moves cups won in a match into the track.
 * Once ListenToMenuReturns has subscribed, each return to the menu takes the stored amount, clears
 * it and passes it to the track.
 */
#include "economy/heroway/PlayerBattlePass.h"

#include "core/GameController.h"
#include "economy/heroway/BattlePass.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"

namespace Tolvern {

using Saves::PlayerPrefsExtension;
using Saves::Save;

void PlayerBattlePass::AddCupCount(int value) {
    CupCount = value;
    Save::_BattlePass::SaveBatllePassCups(value);
}

void PlayerBattlePass::SetCupCount(int value) {
    CupCount = value;
    Save::_BattlePass::SaveBatllePassCups(value);
}

void PlayerBattlePass::BuyItemIndex(int index) {
    Save::_BattlePass::SaveBattlePassOpenItemIndex(index);
}

void PlayerBattlePass::GetCupsWhichPlayerReceived() {
    const int cups = PlayerPrefsExtension::GetInt(kCupsToAddAfterMatchKey, 0);
    if (PlayerPrefsExtension::HasKey(kCupsToAddAfterMatchKey) && cups != 0)
        PlayerPrefsExtension::SetInt(kCupsToAddAfterMatchKey, 0);
    // The track is called even when the amount is 0.
    if (_battlePass) _battlePass->AddCoin(cups);
    PlayerReceivedCupsCount = 0;
}

void PlayerBattlePass::SaveReplayedTotal(int value) {
    AddCupCount(value);
    if (PlayerPrefsExtension::GetInt(kCupsToAddAfterMatchKey, 0) != 0)
        PlayerPrefsExtension::SetInt(kCupsToAddAfterMatchKey, 0);
}

void PlayerBattlePass::ListenToMenuReturns() {
    // A live token means already subscribed; a second handler would run the intake twice per
    // return.
    if (_menuReturnToken) return;
    _menuReturnToken = GameController::OnGoToMaintMenu.Add(this, &PlayerBattlePass::GetCupsWhichPlayerReceived);
}

void PlayerBattlePass::OnDestroy() {
    // The event is static and can outlive this object, so the handler must go first.
    if (_menuReturnToken) GameController::OnGoToMaintMenu.Remove(_menuReturnToken);
    _menuReturnToken = {};
}

}  // namespace Tolvern
