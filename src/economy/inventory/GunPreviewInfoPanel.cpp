/*
 * Binds one loot item and its card, derives the price and the right to upgrade from them, and
 * passes the results to the view and the stat rows. OnSelectLoot has to come first, because the
 * button handlers act on the loot it stores and return early without one. Selection, upgrade and
 * reward all end in OnLootValueChange, which works out affordability again so that rows, card and
 * buttons agree.
 */
#include "economy/inventory/GunPreviewInfoPanel.h"

#include "economy/GunSO.h"
#include "economy/LootSO.h"
#include "economy/boxes/CardShooter.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/LootItemStat.h"
#include "economy/inventory/ShopCard.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/QNSDKManager.h"
#include "platform/sdk/AppConfig.h"
#include "ui/sound/SoundHolder.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

// Looked up on the same object at first use and then cached. The result can still be null, so
// callers test it.
GunPreviewInfoPanelView* GunPreviewInfoPanel::View() {
    if (!_gunPreviewInfoPanelView) _gunPreviewInfoPanelView = gameObject()->GetComponent<GunPreviewInfoPanelView>();
    return _gunPreviewInfoPanelView;
}

GunSO* GunPreviewInfoPanel::Gun() const {
    // The cast gives null when the loot is not a gun, and Price() then reports 0.
    return _lootSO ? dynamic_cast<GunSO*>(_lootSO->Loot()) : nullptr;
}

int GunPreviewInfoPanel::Price() const {
    GunSO* gun = Gun();
    return gun ? gun->Price() : 0;
}

bool GunPreviewInfoPanel::IsCanUpgrade() const {
    // The null tests come first because the later terms dereference both pointers. Having exactly
    // the price is enough: 300 coins cover a price of 300, 299 do not.
    return Wallet::Instance && _lootSO && Wallet::Instance->MoneyAmount() >= Price() && _lootSO->IsCanUpgrade();
}

void GunPreviewInfoPanel::OnSelectLoot(ShopCard* card, bool isEquipedLoot, bool isSound) {
    if (!Wallet::Instance || !card) return;
    // Stored before the view is called, since Gun() and IsCanUpgrade() in its arguments read this
    // field. Without a wallet or card the method has already returned and the earlier selection
    // stays bound.
    _lootSO = card->LootInfo();
    _selectedShopCard = card;
    if (GunPreviewInfoPanelView* view = View()) view->OnSelectLoot(_lootSO, Gun(), isEquipedLoot, IsCanUpgrade());
    // Heard only from a panel on screen: a selection made while the inventory is built or
    // its lists are shown stays silent.
    if (isSound && _sounds && gameObject()->activeInHierarchy()) _sounds->PlayCardSelected();
    FillStatsFieldData(Gun(), _lootSO && _lootSO->IsOpen());
    // The view's selection call carries no price, so this refresh writes it, without the upgrade
    // effects.
    OnLootValueChange(false);
}

void GunPreviewInfoPanel::FillStatsFieldData(GunSO* gun, bool isOpen) {
    for (LootItemStat* row : _itemStats)
        if (row) row->OnSetLoot(gun, isOpen);
}

void GunPreviewInfoPanel::OnLootValueChange(bool isAnimation) {
    // Worked out once, after any change to coins or cards, so the rows and the upgrade button show
    // the same answer. Rows that are switched off are skipped.
    const bool can = IsCanUpgrade();
    for (LootItemStat* row : _itemStats)
        if (row && row->gameObject()->activeSelf()) row->CheckIsCanUpgrade(can);
    if (_selectedShopCard) _selectedShopCard->RefreshView();
    if (GunPreviewInfoPanelView* view = View()) view->OnUpgrade(can, Price(), isAnimation);
}

void GunPreviewInfoPanel::OnUnselected() {
    for (LootItemStat* row : _itemStats)
        if (row) row->OnUnselectLoot();
}

// Coins first, then the cards and the level (saved with the loot state), in one commit: a stop
// anywhere keeps either the whole upgrade or none of it.
void GunPreviewInfoPanel::OnUpgradeClick() {
    // Checked again at the click, and it also proves that the wallet and the loot are not null for
    // the calls below.
    if (!IsCanUpgrade()) return;
    engine::PlayerPrefsBatch upgrade;
    // The coins are taken before the level rises, because Price() means the next upgrade and could
    // give a different amount afterwards.
    Wallet::Instance->GetMoney(Price());
    _lootSO->Upgrade();
    OnLootValueChange(true);
    if (Ravlo::AppConfig::CHANNEL == Ravlo::AppChannel::Kov)
        if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("");
}

void GunPreviewInfoPanel::OnEquipClicked() {
    GunSO* gun = Gun();
    // The button is live only for an open gun; a locked one is never put in the player's hands.
    if (!gun || !_lootSO->IsOpen()) return;
    // A non-null gun implies a bound loot, which is why the test above reads _lootSO without its
    // own null check.
    if (_shopCardGrid) _shopCardGrid->OnItemEquiped();
    if (GunPreviewInfoPanelView* view = View()) view->OnEquipClicked();
    if (_inventoryCard) _inventoryCard->SetLoot(gun);
    WeaponManager::SetPlayerWeapon(gun->WeaponType(), true);
}

void GunPreviewInfoPanel::OnWatchAdGetGun() {
    LootSO* loot = _lootSO;
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!loot || !shell) return;
    // The reward can arrive after the panel is gone or another card is selected. The handle lets
    // the callback detect the first case, and the captured loot keeps the cards going to the gun
    // the request was made for.
    engine::Handle<GunPreviewInfoPanel> self(this);
    shell->ShowReward(
        kGetGunPlacement,
        [self, loot] {
            GunPreviewInfoPanel* panel = self.Get();
            if (!panel) return;
            engine::Debug::Log("获得枪械碎片：" + loot->name + "20个");
            // Added before the refreshes below, which read the loot's open state and its right to
            // upgrade.
            loot->AddCards(kCardsForAdvertisement);
            if (GunPreviewInfoPanelView* view = panel->View()) view->OnWatchAdGetGun(loot);
            panel->OnLootValueChange(false);
            if (CardShooter* shooter = panel->_cardShooter) {
                shooter->SetLootsSO(loot, kCardsForAdvertisement);
                shooter->SetIsShowDoubleGetBtn(false);
                shooter->ShootCards();
            }
            loot->ClearWhenClose();  // handed to the reveal: the next opening counts from 0
        },
        [] {});
}

}  // namespace Tolvern
