/*
 * Builds one card per entry of the gun database and tracks two of them: the clicked card, shown in
 * the preview, and the equipped card. Card i belongs to loot i, so both lists are walked with one
 * index. Awake has to build the cards before the other methods have anything to work on. Opening
 * the shop selects the player's gun again, and closing it falls back to the equipped card.
 */
#include "economy/inventory/CardGrid.h"

#include "economy/GunSO.h"
#include "economy/LootGroupDB.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopRareGroupView.h"
#include "economy/inventory/SlotsField.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

namespace {
// The delayed relayout after a refresh, in scaled seconds.
constexpr float kRefreshDelay = 0.02f;

// The player's gun type; the pistol before the weapon manager has a gun.
WeaponType PlayerGunType() {
    return WeaponManager::CurrentGun() ? WeaponManager::PlayerWeapon() : WeaponType::Pistol;
}
}  // namespace

void CardGrid::Awake() {
    // A second run would build another set of cards next to the first.
    if (_built) return;
    _built = true;
    if (!_slotsField) _slotsField = gameObject()->GetComponent<SlotsField>();
    const int count = _gunDB ? _gunDB->LootLenght() : 0;
    // Filled with nulls up front, so a card's index matches its loot's from the start.
    _cardRenderer.assign(count, nullptr);
    for (int i = 0; i < count; ++i) {
        LootSO* loot = _gunDB->LootSO[i];
        engine::GameObject* copy =
            _cardInstance ? engine::Instantiate(_cardInstance, _availableItemGroup ? _availableItemGroup : transform())
                          : nullptr;
        ShopCard* card = copy ? copy->GetComponent<ShopCard>() : nullptr;
        if (!card) {
            engine::Debug::LogError("CardGrid: the card template makes no ShopCard; the weapon tab has no cards.");
            _cardRenderer.clear();
            return;
        }
        card->Init(this, _lootInfoPanelView);
        _cardRenderer[i] = card;
        // An empty database entry keeps its card, and with it the shared index, but has no gun for
        // the tutorials and no upgrade to listen to.
        if (!loot) continue;
        if (auto* gun = dynamic_cast<GunSO*>(loot->Loot())) {
            if (gun->WeaponType() == WeaponType::Bazooka && _bazookaSelectedTutorial) _bazookaSelectedTutorial(card);
            if (gun->WeaponType() == WeaponType::Pistol && _pistolUpgradeTutorial) _pistolUpgradeTutorial(card);
        }
        loot->OnUpgrade.Add(this, &CardGrid::RefreshLootInfo);
    }
    _selectedWeaponType = PlayerGunType();
    // Init passes no loot to a card; RefreshCards does, so it has to run before the search by
    // weapon type.
    RefreshCards();
    SelectCardByWeaponType(_selectedWeaponType);
    gameObject()->SetActive(false);
}

// The upgrade handlers point at this grid, so they must come off before it is gone.
void CardGrid::OnDestroy() {
    if (!_gunDB) return;
    for (LootSO* loot : _gunDB->LootSO)
        if (loot) loot->OnUpgrade.Remove(this, &CardGrid::RefreshLootInfo);
}

void CardGrid::RefreshCards() {
    // Locked cards are collected in the first pass and moved to the end in the second, in database
    // order: A locked, B open, C locked ends as B, A, C.
    std::vector<std::pair<ShopCard*, LootSO*>> locked;
    for (std::size_t i = 0; i < _cardRenderer.size(); ++i) {
        ShopCard* card = _cardRenderer[i];
        LootSO* loot = _gunDB->LootSO[i];
        if (!card || !loot) continue;
        card->SetLootInfo(loot);
        if (loot->IsOpen()) {
            if (_availableItemGroup) card->transform()->SetParent(_availableItemGroup, false);
        } else {
            locked.emplace_back(card, loot);
            card->transform()->SetAsLastSibling();
        }
    }
    for (auto& [card, loot] : locked) {
        if (_availableItemGroup) card->transform()->SetParent(_availableItemGroup, false);
        card->transform()->SetAsLastSibling();
        card->SetSecretSide(loot);
    }
    // Only queued here; it runs after the delay, when the slot list's Init below has finished.
    Invoke("DelayRefresh", [this] { DelayRefresh(); }, kRefreshDelay);
    if (_slotsField) _slotsField->Init();
}

void CardGrid::DelayRefresh() {
    for (ShopRareGroupView* group : _shopRareGroupView)
        if (group) group->RefreshSlotActive();
    if (_slotsField) _slotsField->RefreshActivness();
}

ShopCard* CardGrid::CardOfWeaponType(WeaponType type) const {
    for (ShopCard* card : _cardRenderer)
        if (card && card->GunSO() && card->GunSO()->WeaponType() == type) return card;
    return nullptr;
}

// The clicked card is not set here: the code counts on OnSelect reporting back through
// OnCardSelected. When no card matches, the card clicked before stays and becomes the equipped
// one.
void CardGrid::SelectCardByWeaponType(WeaponType type) {
    for (ShopCard* card : _cardRenderer)
        if (card && card->GunSO() && card->GunSO()->WeaponType() == type) card->OnSelect(false);
    _equipedLoot = _clickedCard;
    if (_clickedCard) _clickedCard->OnEquip();
}

// Runs on a loot's upgrade. It refills the whole list, not just the upgraded card, and leaves
// order and parents alone.
void CardGrid::RefreshLootInfo() {
    for (std::size_t i = 0; i < _cardRenderer.size(); ++i)
        if (_cardRenderer[i] && _gunDB->LootSO[i]) _cardRenderer[i]->SetLootInfo(_gunDB->LootSO[i]);
}

void CardGrid::OnShopOpen() {
    _selectedWeaponType = PlayerGunType();
    SelectCardByWeaponType(_selectedWeaponType);
    if (!_clickedCard) return;
    _clickedCard->OnSelect(false);
    // The clicked card was made the equipped one by the selection above, hence the fixed true.
    if (_gunPreviewInfoPanel) _gunPreviewInfoPanel->OnSelectLoot(_clickedCard, true, false);
    if (_inventoryCard) _inventoryCard->SetLoot(_clickedCard->GunSO());
    RefreshCards();
}

void CardGrid::OnShopClose() {
    if (!_clickedCard || _clickedCard == _equipedLoot) return;
    _clickedCard->OnUnselect();
    // A gun that was only looked at does not stay selected: with the pistol equipped and the
    // bazooka clicked, closing returns to the pistol. The field changes before OnSelect, so a call
    // back into OnCardSelected no longer sees the bazooka as the old card.
    _clickedCard = _equipedLoot;
    if (_clickedCard) _clickedCard->OnSelect(false);
}

void CardGrid::OnCardSelected(ShopCard* card) {
    if (_clickedCard) {
        // The old card must be unselected while the field still points at it.
        _clickedCard->OnUnselect();
        if (_gunPreviewInfoPanel) _gunPreviewInfoPanel->OnUnselected();
    }
    _clickedCard = card;
    if (_gunPreviewInfoPanel) _gunPreviewInfoPanel->OnSelectLoot(card, card == _equipedLoot, true);
}

void CardGrid::OnOpenInfoGunPanel() {
    if (_inventoryPreviewController)
        _inventoryPreviewController->OnSelectCard();
    else if (_gunPreviewInfoPanel)  // a screen without the switcher: the panel shows itself
        _gunPreviewInfoPanel->gameObject()->SetActive(true);
}

void CardGrid::OnItemEquiped() {
    // The old card loses its mark first, so equipping the same card again still ends with the mark
    // on.
    if (_equipedLoot) _equipedLoot->OnUnequip();
    _equipedLoot = _clickedCard;
    if (_equipedLoot) _equipedLoot->OnEquip();
}

}  // namespace Tolvern
