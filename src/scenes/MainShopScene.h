#pragma once
// The main shop window of the menu, its cards from data/economy/shop.json, the menu's shop
// button with its dot, the watch-advertisement panel with its button, and the daily offer.
#include <memory>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tolvern {

class MainMenu;
class MainShop;
class ShopController;
class SkinController;
class SoundHolder;
class WatchAdRewardPanel;
class WatchAdUpgrade;
struct ShopContent;

namespace DailyOffers {
class DailyRewardPanel;
}

namespace Scenes {

struct MainShopParts {
    MainShop* shop = nullptr;  // none when the content failed its check
    engine::Button* shopButton = nullptr;
    WatchAdRewardPanel* watchAdPanel = nullptr;
    WatchAdUpgrade* watchAdButton = nullptr;
    DailyOffers::DailyRewardPanel* dailyOffer = nullptr;
};

// The content is read and checked first; a faulty file is logged as one error and the menu
// goes on without the main shop (the watch-advertisement panel and the daily offer stay).
MainShopParts BuildMainShop(engine::GameObject* menu, engine::GameObject* menuCanvas, MainMenu* mainMenu,
                            SkinController* skins, SoundHolder* sounds, ShopController* shopController);

}  // namespace Scenes
}  // namespace Tolvern
