#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {

class GunUpgradeView;
class SettingsField;
class ShopController;
class Wallet;
class WalletGems;

// Publishes the wallets, sets up the settings window and the shop, drives the banner and the
// shop's interstitial, and shows or hides the menu.
class MainMenuController : public engine::Behaviour {
public:
    ShopController* _shopController = nullptr;
    Wallet* _wallet = nullptr;
    WalletGems* _walletGems = nullptr;
    engine::GameObject* _previewPlatform = nullptr;
    engine::GameObject* _lootBoxScene = nullptr;
    SettingsField* _settingsField = nullptr;
    GunUpgradeView* _gunUpgradeView = nullptr;
    engine::Camera* _uiCamera = nullptr;
    bool isInit = false;

    void Show();
    void Hide();
    void Init();
    void OpenShop();
    void CloseShop();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tolvern
