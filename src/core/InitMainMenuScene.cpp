/*
 * Connects the menu scene's cameras, skin controller, wallet and tutorial objects to the shared
 * instances that use them, and takes the lootbox dispenser from Bootstrap. Awake does this,
 * skipping the part of any shared instance that is absent. A battle button press later goes
 * through EnableGameMode to the mode loader.
 */
#include "core/InitMainMenuScene.h"

#include "characters/SkinController.h"
#include "core/Bootstrap.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/LootboxDispenser.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "platform/Analitycs.h"
#include "ui/CamerasController.h"
#include "ui/WinField.h"

namespace Tolvern {

void InitMainMenuScene::Awake() {
    engine::Debug::Log("InitMainMenuScene.Awake");
    if (Bootstrap* b = Bootstrap::Instance()) _lootboxDispenser = b->LootboxDispenser;
    if (CamerasController* cameras = CamerasController::Instance()) {
        cameras->lootCamera = _lootCamera;
        cameras->menuCamera = _menuCamera;
    }
    SkinController::Instance = _skinController;
    if (Bootstrap* b = Bootstrap::Instance(); b && b->WinField) {
        Wallet* wallet = _wallet;
        // Without a wallet no money listener is added, but the two references below are still
        // handed over.
        if (wallet) b->WinField->OnAddMoneyToPlayer.Add(wallet, &CurrencyContainer::AddMoney);
        b->WinField->_tutorialManager = _tutorialManager;
        b->WinField->_lootboxSlotsController = _lootboxSlotsController;
    }
}

void InitMainMenuScene::EnableGameMode(int modeIndex) {
    engine::Debug::Log(engine::Format("EnableGameMode: {0}", static_cast<GameMode>(modeIndex)));
    Analitycs::BattleButtonPressed();
    // The press has been logged and reported by now, even if there is no loader to start the mode.
    if (GameModeLoader* loader = GameModeLoader::Instance()) loader->EnableMode(modeIndex);
}

// The step it schedules only reads whether a box may be added.
void InitMainMenuScene::TryStartTutorial() {}

}  // namespace Tolvern
