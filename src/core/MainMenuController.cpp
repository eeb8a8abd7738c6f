/*
 * Runs the main menu: Awake publishes the wallets and sets up settings and shop, Start prepares
 * the upgrade view and asks for the banner, and Show and Hide switch the menu's objects and
 * camera. OpenShop trades the banner for an interstitial and CloseShop brings the banner back.
 * Scene references are tested before a call, so a menu with some of them unset still runs.
 */
#include "core/MainMenuController.h"

#include "core/Game.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/GunUpgradeView.h"
#include "economy/ShopController.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "platform/ITolvernAnalytics.h"
#include "platform/QNSDKManager.h"
#include "ui/SettingsField.h"

namespace Tolvern {

namespace {
// Read anew at each use and possibly null, so callers test the result.
QNSDKManager* Shell() {
    return QNSDKManager::instance.Get();
}
}  // namespace

void MainMenuController::Awake() {
    // Published before the setup calls below, so code they run already finds both wallets.
    Wallet::Instance = _wallet;
    WalletGems::Instance = _walletGems;
    engine::Debug::Log("MainMenuController.Awake");
    if (_settingsField) _settingsField->Initialize();
    if (_shopController) _shopController->Init();
    isInit = true;
}

void MainMenuController::Start() {
    engine::Debug::Log("MainMenuController.Start");
    // Init() makes the same call, so the view can be initialised more than once.
    if (_gunUpgradeView) _gunUpgradeView->Init();
    if (QNSDKManager* shell = Shell()) shell->ShowBanner("");
}

void MainMenuController::Show() {
    if (_uiCamera) _uiCamera->SetEnabled(true);
    gameObject()->SetActive(true);
    if (_lootBoxScene) _lootBoxScene->SetActive(true);
    if (_previewPlatform) _previewPlatform->SetActive(true);
}

void MainMenuController::Hide() {
    if (_previewPlatform) _previewPlatform->SetActive(false);
    if (_uiCamera) _uiCamera->SetEnabled(false);
    gameObject()->SetActive(false);
    if (_gunUpgradeView) _gunUpgradeView->OnUpgradeEvent();
    if (_lootBoxScene) _lootBoxScene->SetActive(false);
}

void MainMenuController::Init() {
    if (_gunUpgradeView) _gunUpgradeView->Init();
}

void MainMenuController::OpenShop() {
    if (Game::Analytics) Game::Analytics->ShopButtonPressed();
    if (_shopController) _shopController->OnOpen();
    if (QNSDKManager* shell = Shell()) {
        shell->ShowInterstitial("warehouse");
        shell->HideBanner();
    }
}

void MainMenuController::CloseShop() {
    if (_shopController) _shopController->OnClose();
    if (QNSDKManager* shell = Shell()) shell->ShowBanner("");
}

}  // namespace Tolvern
