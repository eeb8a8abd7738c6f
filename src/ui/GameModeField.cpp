/*
 * Keeps the table of unlocked modes and shows the panel that offers them. Opening the panel
 * enables its canvas, refreshes the royal battle hint and then works out the lock from the cup
 * count. Saved flags can overwrite the table, and a fresh unlock is written back to the
 * statistics.
 */
#include "ui/GameModeField.h"

#include <algorithm>

#include "core/AllSavesInit.h"
#include "core/Bootstrap.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "platform/QNSDKManager.h"
#include "saves/Save.h"
#include "ui/GameModeButton.h"

namespace Tolvern {

GameModeField::GameModeField() {
    // These keys are the ones SetGameModes accepts.
    _gameModes.Add(GameMode::Tutorial, true);
    _gameModes.Add(GameMode::TeamBrawl, true);
    _gameModes.Add(GameMode::RoyalBattle, false);
}

int GameModeField::CupCount() const {
    if (_cupCount) return _cupCount();
    using Saves::Save;
    // The record is loaded on first need; if there is still none, the player counts as having 0
    // cups.
    if (!Save::_BattlePass::SaveBattlePassStruct) Save::_BattlePass::LoadBattlePass();
    return Save::_BattlePass::SaveBattlePassStruct ? Save::_BattlePass::SaveBattlePassStruct->CupCount : 0;
}

int GameModeField::CupsToUnlock() const {
    const int threshold = _battleRoyaleButton ? _battleRoyaleButton->CupsToUnlock() : 0;
    // A threshold of 100 with 30 cups leaves 70; with 120 cups the result is 0, not -20.
    return std::max(0, threshold - CupCount());
}

void GameModeField::SetGameModes(const engine::Dictionary<GameMode, bool>& gameModes) {
    for (const auto& [mode, unlocked] : gameModes)
        if (_gameModes.ContainsKey(mode)) _gameModes.Set(mode, unlocked);
    bool royal = false;
    if (_gameModes.TryGetValue(GameMode::RoyalBattle, royal) && royal && _battleRoyaleButton)
        _battleRoyaleButton->SetIsLocked(false);
}

void GameModeField::SetCanvasEnabled(bool enabled) {
    // Listeners run before the canvas and the raycaster change.
    _onEnable.Invoke(enabled);
    if (_canvas) _canvas->SetEnabled(enabled);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(enabled);
}

void GameModeField::OpenField() {
    SetCanvasEnabled(true);
    if (_battleRoyaleButton) _battleRoyaleButton->OnOpen();
    UpdateModes();
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("");
}

void GameModeField::CloseField() {
    SetCanvasEnabled(false);
}

void GameModeField::UpdateModes() {
    bool was = false;
    _gameModes.TryGetValue(GameMode::RoyalBattle, was);
    const int missing = CupsToUnlock();
    engine::Debug::Log(engine::Format("UpdateModes: {0}, {1}", was, missing));
    // An earlier unlock wins over the count: with the flag set and 20 cups missing, the mode stays
    // open.
    const bool now = was || missing == 0;
    _gameModes.Set(GameMode::RoyalBattle, now);
    if (_battleRoyaleButton) _battleRoyaleButton->SetIsLocked(!now);
    // Saves on the change from locked to unlocked, not at each opening.
    if (now != was)
        if (Bootstrap* boot = Bootstrap::Instance())
            if (boot->AllSavesInit) boot->AllSavesInit->SaveGamePlayerStats();
}

}  // namespace Tolvern
