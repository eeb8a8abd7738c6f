#pragma once
// An older info panel of one loot: name, level, four text rows, the card progress or an
// upgrade button priced in coins; coins short open the main shop on the large box.
#include <string>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

class CurrencyContainer;
class LootSO;
class MainShop;
class MoneyWalletAnimation;
class ScrollRectFocus;
class ShopCard;
class SoundHolder;

// A text row: name, value and an additional label.
class StatsFiller : public engine::Behaviour {
public:
    engine::Text* _name = nullptr;
    engine::Text* _value = nullptr;
    engine::Text* _additionalInfo = nullptr;
    engine::Color _savedColorForAdditionalText{0.3f, 0.85f, 0.2f, 1};

    void SetValue(LootSO* loot);
    void SetInfoName(const std::string& text);
    void SetName(const std::string& text);
};

class LootInfoPanelView : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;
    engine::GameObject* _infoCanvas = nullptr;
    CurrencyContainer* _wallet = nullptr;
    MainShop* _mainShop = nullptr;
    ScrollRectFocus* _scrollRectFocus = nullptr;
    // The coin wallet's not-enough flash.
    MoneyWalletAnimation* _moneyWalletAnimation = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _level = nullptr;
    engine::Text* _findInText = nullptr;
    engine::Image* _image = nullptr;
    StatsFiller* _damageInfo = nullptr;
    StatsFiller* _rangeInfo = nullptr;
    StatsFiller* _speedInfo = nullptr;
    StatsFiller* _accuracyInfo = nullptr;
    engine::GameObject* _fillGroup = nullptr;
    engine::GameObject* _fillInfoText = nullptr;
    engine::Image* _fillImage = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Text* _priceText = nullptr;
    engine::SpriteRef _yellowSlider, _greenSlider;
    engine::GameObject* _upgradeButton = nullptr;
    engine::Image* _buttonImage = nullptr;
    engine::SpriteRef _activeButtonSprite, _disableButtonSprite;

    void OpenLootInfo(LootSO* loot, ShopCard* card);
    void RefreshInfo();
    void SetBottomPanel();
    void Upgrade();

    LootSO* Loot() const { return _lootSO; }
    int Price() const { return _price; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ShopCard* _shopCard = nullptr;
    LootSO* _lootSO = nullptr;
    int _price = 0;
    engine::EventToken _walletToken{};
    bool _subscribed = false;
};

}  // namespace Tolvern
