/*
 * Grants hero way rewards and shows them on a panel, with a try-on of guns and skins.
 * OpenRevardPanel for a track item grants first through GetRevard, then shows a token or card
 * view; its loot overload only shows. A card puts the gun or skin on the player at once while the
 * previous look is remembered. KeepAndClose makes that look permanent and DeclineAndClose puts the
 * old one back.
 */
#include "economy/heroway/RevardPanel.h"

#include "characters/SkinController.h"
#include "core/Game.h"
#include "economy/GunSO.h"
#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/Save.h"
#include "ui/sound/SoundHolder.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

// --- RevardPanelView

void RevardPanelView::ShowCard(LootSO* loot) {
    _shownLoot = loot;
    // The card type depends on the wrapped shop item, while the fill bar and level depend on the
    // loot's own class. A null loot shows the cloth card without them.
    const bool gun = loot && dynamic_cast<GunSO*>(loot->_loot) != nullptr;
    if (_weaponCardObjectWitout) _weaponCardObjectWitout->SetActive(gun);
    if (_clothCardObject) _clothCardObject->SetActive(!gun);
    if (_tokenObject) _tokenObject->SetActive(false);
    const bool collecting = dynamic_cast<MultiplyLootSO*>(loot) != nullptr;
    if (_fillBar) _fillBar->SetActive(collecting);
    if (_levelObject) _levelObject->SetActive(collecting);
    _reveal = gun ? "WeaponCard" : "ClothCard";
    _revealSpeed = 3;
}

void RevardPanelView::ShowToken(const BattlePassItem* item) {
    if (_weaponCardObjectWitout) _weaponCardObjectWitout->SetActive(false);
    if (_clothCardObject) _clothCardObject->SetActive(false);
    if (_tokenObject) _tokenObject->SetActive(true);
    const BattlePassRevardSO* revard = item ? item->_battlePassRevardSO : nullptr;
    // Without reward data the token object is already visible, but its text, picture and reveal
    // stay as they were.
    if (!revard) return;
    if (revard->RevardType == RevardType::TOKEN) _backShineMask = _tokenShineSprite;
    if (revard->RevardType == RevardType::MONEY) _backShineMask = _moneyShineSprite;
    if (_revardInfo)
        _revardInfo->SetText(item->_itemsCountToAdd < 2 ? revard->InfoText
                                                        : std::to_string(item->_itemsCountToAdd) + " " + revard->InfoText);
    if (_revardImage) _revardImage->sprite = revard->Sprite;
    _reveal = "Token";
    _revealSpeed = 5;
}

// --- RevardCharacterPrevie

void RevardCharacterPrevie::SetGunPreview(LootSO* loot) {
    auto* gun = loot ? dynamic_cast<GunSO*>(loot->_loot) : nullptr;
    // Loot that is not a gun leaves the worn weapon and any running preview untouched.
    if (!gun) return;
    // A second preview before the first was kept or declined keeps the first one's "before".
    if (!_previewing) _savedWeaponType = WeaponManager::PlayerWeapon();
    _previewing = true;
    WeaponManager::SetPlayerWeapon(gun->WeaponType(), true);
}

void RevardCharacterPrevie::SetSkinPreview(LootSO* loot) {
    ShopItem* item = loot ? loot->_loot : nullptr;
    SkinController* skins = SkinController::Instance.Get();
    if (!item || !skins) return;
    if (!_previewing) {
        // The weapon is saved here as well, because declining restores it whichever kind of
        // preview came first. The -1 marks a skin slot that has not been tried on yet.
        _savedWeaponType = WeaponManager::PlayerWeapon();
        _savedHeadSkinID = -1;
        _savedBodySkinID = -1;
    }
    _previewing = true;
    if (dynamic_cast<HeadShopItem*>(item)) {
        // Only the first try-on records the worn head. Wearing 3 and trying 7, then 9, keeps 3, so
        // declining goes back to 3. The body slot works the same way.
        if (_savedHeadSkinID < 0) _savedHeadSkinID = skins->PlayerCurrentSkin.HeadSkinID;
        skins->OnHeadSkinChanged(item);
    } else {
        if (_savedBodySkinID < 0) _savedBodySkinID = skins->PlayerCurrentSkin.BodySkinID;
        skins->OnBodySkinChanged(item);
    }
}

// The tried-on look becomes the new baseline: the current weapon is applied again, and the current
// skin is remembered and written to the save.
void RevardCharacterPrevie::AcceptEquiped() {
    _previewing = false;
    WeaponManager::SetPlayerWeapon(WeaponManager::PlayerWeapon(), true);
    if (SkinController* skins = SkinController::Instance.Get()) {
        _savedHeadSkinID = skins->PlayerCurrentSkin.HeadSkinID;
        _savedBodySkinID = skins->PlayerCurrentSkin.BodySkinID;
        Saves::Save::Shop::Skin.Save(skins->PlayerCurrentSkin);
    }
    if (_sounds) _sounds->PlayButtonSound();
}

void RevardCharacterPrevie::AcceptWithoutEquiped() {
    if (_sounds) _sounds->PlayButtonSound();
    if (!_previewing) return;  // nothing shown to decline: the worn gun stays
    _previewing = false;
    // The preview had really changed the player's weapon, so declining has to set the old one
    // again.
    WeaponManager::SetPlayerWeapon(_savedWeaponType, true);
    if (SkinController* skins = SkinController::Instance.Get()) {
        // A negative ID means that slot was not tried on, so there is nothing to restore.
        if (_savedHeadSkinID >= 0) skins->OnHeadSkinChanged(_savedHeadSkinID);
        if (_savedBodySkinID >= 0) skins->OnBodySkinChanged(_savedBodySkinID);
    }
    _savedHeadSkinID = -1;
    _savedBodySkinID = -1;
}

// --- RevardPanel

void RevardPanel::Awake() {
    _revardPanelView = GetComponent<RevardPanelView>();
    _revardCharacterPrevie = GetComponent<RevardCharacterPrevie>();
}

// A wallet assigned in the scene wins over the shared instance. The result can still be null, so
// callers check it.
CurrencyContainer* RevardPanel::Wallet() const { return _wallet ? _wallet : ::Tolvern::Wallet::Instance; }

void RevardPanel::PlayCardSound() {
    if (_sounds) _sounds->PlayRevardPanelOpen();
}

void RevardPanel::OpenRevardPanel(BattlePassItem* item) {
    if (!item) return;
    GetRevard(item);
    const BattlePassRevardSO* revard = item->_battlePassRevardSO;
    // Loot boxes do not use this panel. When the cloth box is replaced by coins, GetRevard has
    // already opened the panel for them.
    if (revard && (revard->RevardType == RevardType::LOOTBOX || revard->RevardType == RevardType::LOOTBOX_CLOTH))
        return;
    RevardPanelActivate(item);
}

// Calling this twice grants twice: nothing here checks whether the item was already claimed.
void RevardPanel::GetRevard(BattlePassItem* item) {
    const BattlePassRevardSO* revard = item ? item->_battlePassRevardSO : nullptr;
    if (!revard) return;
    const int amount = item->_itemsCountToAdd;
    switch (revard->RevardType) {
        case RevardType::MONEY:
            if (CurrencyContainer* wallet = Wallet()) wallet->AddMoney(amount);
            break;
        case RevardType::TOKEN:
            if (_healtSO) {
                _healtSO->AddCards(amount);
                _healtSO->ClearWhenClose();  // a grant outside a box: no opening's count to keep
            }
            break;
        case RevardType::LOOTBOX:
            if (Game::Analytics) Game::Analytics->LootBoxUnlocked("lootbox_open_in_hero_way", "hero_way");
            // The item at level 0 opens its box with the first-box flag set.
            OpenHeroWayBox(0, item->Level == 0);
            break;
        case RevardType::LOOTBOX_CLOTH:
            if (Game::Analytics) Game::Analytics->LootBoxUnlocked("lootbox_cloth_open_in_hero_way", "hero_way");
            // The cloth box opens while some cloth loot is still closed, or when no container is
            // found to ask. Once nothing is closed, the player gets the coin item's amount
            // instead.
            if (LootContainer* cloth = ClothLoots(); !cloth || cloth->IsAnyClosed()) {
                OpenHeroWayBox(1, false);
            } else {
                if (CurrencyContainer* wallet = Wallet()) wallet->AddMoney(_coinBattlePassItem._itemsCountToAdd);
                // The coins were added just above, so the panel is only shown here; going through
                // OpenRevardPanel would grant again.
                RevardPanelActivate(&_coinBattlePassItem);
            }
            break;
        case RevardType::GUN:
            if (LootSO* gun = revard->MultiplyLootSO) {
                gun->OpenLoot();
                // A gun reward adds a fixed ten cards, regardless of the item's own count.
                gun->AddCards(10);
                gun->ClearWhenClose();
                gun->UnMarkAsUsed();
            }
            break;
        case RevardType::CARDS:
            break;
    }
}

LootContainer* RevardPanel::ClothLoots() const {
    if (_clothLootContainer) return _clothLootContainer;
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    // Index 1 is the same box that the cloth reward opens, so the check and the opening concern
    // the same loot.
    return boxes ? boxes->GetLootContainer(1) : nullptr;
}

bool RevardPanel::OpenHeroWayBox(int boxIndex, bool isFirstLootboxInHeroWay) {
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    if (!boxes) {
        engine::Debug::LogError("Hero way: no box container to open box " + std::to_string(boxIndex));
        return false;
    }
    // The counter and last-box fields change only after the container accepts, so a refused box
    // leaves them as they were.
    if (!boxes->OpenBoxByIndex(boxIndex, isFirstLootboxInHeroWay, true)) {
        engine::Debug::LogError("Hero way: box " + std::to_string(boxIndex) + " was refused by the box container");
        return false;
    }
    ++_openedBoxes;
    _lastBox = boxIndex;
    _lastBoxFirst = isFirstLootboxInHeroWay;
    return true;
}

void RevardPanel::RevardPanelActivate(BattlePassItem* item) {
    if (_canvas) _canvas->SetEnabled(true);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(true);
    PrepareItemView(item);
    PlayCardSound();
}

void RevardPanel::PrepareItemView(BattlePassItem* item) {
    const BattlePassRevardSO* revard = item ? item->_battlePassRevardSO : nullptr;
    if (revard && revard->RevardType == RevardType::GUN) {
        // This picks the loot overload, which shows the card and starts the try-on without
        // granting anything, so the gun is not given twice.
        OpenRevardPanel(revard->MultiplyLootSO);
        return;
    }
    if (_revardPanelView) _revardPanelView->ShowToken(item);
}

void RevardPanel::OpenRevardPanel(LootSO* loot) {
    if (_canvas) _canvas->SetEnabled(true);
    if (_revardPanelView) _revardPanelView->ShowCard(loot);
    if (_revardCharacterPrevie && loot && loot->_loot) {
        // A wrapped item that is not a gun is treated as a skin.
        if (dynamic_cast<GunSO*>(loot->_loot))
            _revardCharacterPrevie->SetGunPreview(loot);
        else
            _revardCharacterPrevie->SetSkinPreview(loot);
    }
    PlayCardSound();
}

void RevardPanel::KeepAndClose() {
    // Without a running preview nothing is applied or saved, and the panel simply closes.
    if (_revardCharacterPrevie && _revardCharacterPrevie->IsPreviewing()) _revardCharacterPrevie->AcceptEquiped();
    ClosePanel();
}

void RevardPanel::DeclineAndClose() {
    // This can be called with no preview running: it then plays the button sound and leaves the
    // player's look alone.
    if (_revardCharacterPrevie) _revardCharacterPrevie->AcceptWithoutEquiped();
    ClosePanel();
}

// Closing does not end a preview, so the two callers above settle it first.
void RevardPanel::ClosePanel() {
    if (_canvas) _canvas->SetEnabled(false);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
}

}  // namespace Tolvern
