// The two steps that take a weapon card from the inventory's grid when it builds its cards.
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/ShopCard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/tutorial/MenuTutorials.h"

namespace Tolvern {

namespace {
// The grid selects a gun type when asked (the pistol's, as both steps do).
std::function<void()> SelectType(CardGrid* grid, WeaponType type) {
    engine::Handle<CardGrid> g(grid);
    return [g, type] {
        if (CardGrid* grid = g.Get()) grid->SelectCardByWeaponType(type);
    };
}
}  // namespace

void PistolUpgradeTutorial::Init(ShopCard* card) {
    _pistolShopCard = card;
    _pistolSocket = card ? card->transform() : nullptr;
    _pistolCard = _pistolSocket && _pistolSocket->childCount() > 0 ? _pistolSocket->GetChild(0) : nullptr;
    engine::Handle<ShopCard> c(card);
    std::function<void()> pistolType = SelectType(_cardGrid, WeaponType::Pistol);
    _selectCard = [c, pistolType] {
        if (ShopCard* card = c.Get()) card->OnSelect(true);
        pistolType();
    };
}

void BazookaSelectedTutorial::Init(ShopCard* card) {
    _bazookaShopCard = card;
    _bazookaSocket = card ? card->transform() : nullptr;
    _bazookaCard = _bazookaSocket && _bazookaSocket->childCount() > 0 ? _bazookaSocket->GetChild(0) : nullptr;
    engine::Handle<ShopCard> c(card);
    _selectCard = [c] {
        if (ShopCard* card = c.Get()) card->OnSelect(true);
    };
    _selectPistolType = SelectType(_cardGrid, WeaponType::Pistol);
}

}  // namespace Tolvern
