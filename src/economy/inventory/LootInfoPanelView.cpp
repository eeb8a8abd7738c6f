/*
 * Fills the info panel for the loot handed to OpenLootInfo and sells upgrades of it for coins.
 * RefreshInfo reads the loot, works out _price and then calls SetBottomPanel, which picks between
 * the locked, upgradable and card-collecting states. The wallet's change event also runs
 * SetBottomPanel, so the button follows the coin balance without a full refresh. Upgrade charges
 * the _price that the last refresh stored.
 */
#include "economy/inventory/LootInfoPanelView.h"

#include <algorithm>
#include <string>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopCardAnimation.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

// --- text rows

void StatsFiller::SetValue(LootSO* loot) {
    if (!loot) return;
    if (loot->IsOpen()) {
        // Each level adds 20 points to a base of 100, so level 0 shows 100% and level 3 shows
        // 160%.
        if (_value) _value->SetText(std::to_string(loot->Level() * 20 + 100) + "%");
        if (_additionalInfo) {
            _additionalInfo->SetText("+20%");
            _additionalInfo->color = _savedColorForAdditionalText;
        }
        return;
    }
    // For a locked loot the base figure moves to the additional label; a row without that label
    // keeps its value text as it was.
    if (!_additionalInfo) return;
    if (_value) _value->SetText("");
    _additionalInfo->SetText("100%");
    _additionalInfo->color = engine::Color::white;
}

void StatsFiller::SetInfoName(const std::string& text) {
    if (_value) _value->SetText(text);
}

void StatsFiller::SetName(const std::string& text) {
    if (_name) _name->SetText(text);
}

// --- the panel

void LootInfoPanelView::Awake() {
    if (!_wallet) return;
    // The token and the flag pair this with OnDestroy, which removes the handler only if it was
    // added here.
    _walletToken = _wallet->OnChanged.Add(this, &LootInfoPanelView::SetBottomPanel);
    _subscribed = true;
}

void LootInfoPanelView::OnDestroy() {
    if (_subscribed && _wallet) _wallet->OnChanged.Remove(_walletToken);
    _subscribed = false;
}

void LootInfoPanelView::OpenLootInfo(LootSO* loot, ShopCard* card) {
    _lootSO = loot;
    _shopCard = card;
    RefreshInfo();
}

void LootInfoPanelView::RefreshInfo() {
    if (!_lootSO) return;
    if (_infoCanvas) _infoCanvas->SetActive(true);
    if (_name) _name->SetText(_lootSO->Name());
    const int level = _lootSO->Level();
    if (_lootSO->IsOpen()) {
        if (_level) _level->SetText("Lvl " + std::to_string(level + 1));
        if (_findInText) _findInText->SetText("");
    } else if (_level) {
        _level->SetText("");
    }
    // Must be set before SetBottomPanel, which compares the wallet with it. Level 0 costs 120 and
    // level 2 costs 360; the lower bound keeps a negative level at 120.
    _price = std::max(level + 1, 1) * 120;
    if (_priceText) _priceText->SetText(std::to_string(_price));
    if (_image) _image->sprite = _lootSO->InfoSprite();
    if (_damageInfo) _damageInfo->SetValue(_lootSO);
    // The range, accuracy and speed rows are written only for a MultiplyLootSO that carries a
    // GunSO.
    if (dynamic_cast<MultiplyLootSO*>(_lootSO))
        if (auto* gun = dynamic_cast<GunSO*>(_lootSO->Loot())) {
            if (_rangeInfo) _rangeInfo->SetInfoName(engine::Enum::ToString(gun->Range()));
            if (_accuracyInfo) _accuracyInfo->SetInfoName(engine::Enum::ToString(gun->Accuracy()));
            if (_speedInfo) {
                _speedInfo->SetName(gun->SpeedActionName());
                _speedInfo->SetInfoName(engine::Enum::ToString(gun->Speed()));
            }
        }
    SetBottomPanel();
}

void LootInfoPanelView::SetBottomPanel() {
    // A wallet change can arrive before a loot has been opened.
    if (!_lootSO) return;
    auto show = [](engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    if (!_lootSO->IsOpen()) {
        show(_upgradeButton, false);
        show(_fillGroup, false);
        show(_fillInfoText, false);
        return;
    }
    if (_lootSO->IsCanUpgrade()) {
        show(_fillGroup, false);
        show(_fillInfoText, false);
        show(_upgradeButton, true);
        const bool covered = _wallet && _wallet->MoneyAmount() >= _price;
        if (_buttonImage) _buttonImage->sprite = covered ? _activeButtonSprite : _disableButtonSprite;
        return;
    }
    // The exact type is compared, so a class derived from MultiplyLootSO returns here too and the
    // bottom panel stays as it was. Past this line the static_cast is valid.
    if (typeid(*_lootSO) != typeid(MultiplyLootSO)) return;
    auto* cards = static_cast<MultiplyLootSO*>(_lootSO);
    if (_progressText)
        _progressText->SetText(std::to_string(cards->PlayerHaveCards()) + " / " + std::to_string(cards->NeedToOpenItem()));
    show(_upgradeButton, false);
    show(_fillGroup, true);
    show(_fillInfoText, true);
    if (_fillImage) {
        _fillImage->fillAmount = std::min(cards->Progression(), 1.0f);
        _fillImage->sprite = cards->IsCanUpgrade() ? _greenSlider : _yellowSlider;
    }
}

void LootInfoPanelView::Upgrade() {
    // The button shows only while the cards suffice; without them nothing is paid.
    if (!_lootSO || !_wallet || !_lootSO->IsCanUpgrade()) return;
    if (_wallet->MoneyAmount() >= _price) {
        // Payment and upgrade come before RefreshInfo, because that replaces _price with the price
        // for the loot's new level.
        _wallet->GetMoney(_price);
        _lootSO->Upgrade();
        RefreshInfo();
        if (_shopCard) {
            if (ShopCardAnimation* animation = _shopCard->Animation()) animation->UpgradeAnimation();
            _shopCard->RefreshView();
        }
        // SetBottomPanel does not touch the button for an open loot that has no upgrade left and
        // is not exactly a MultiplyLootSO, so its state is set here for every type.
        if (_upgradeButton) _upgradeButton->SetActive(_lootSO->IsCanUpgrade());
        if (_sounds) _sounds->PlayPurchaseSound();
        return;
    }
    // Coins are short: nothing has been taken, and the player is led to the shop instead. Each of
    // these steps runs only if its object is set.
    if (_mainShop) {
        _mainShop->OnPanelOpen();
        _mainShop->BlockButtonsForLittleTime();
    }
    if (_scrollRectFocus) _scrollRectFocus->SetPaddingOnLargeLootbox();
    if (_moneyWalletAnimation) _moneyWalletAnimation->OnNotEnoughtGems();
}

}  // namespace Tolvern
