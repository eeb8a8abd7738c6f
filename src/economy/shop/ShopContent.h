#pragma once
// The main shop's content (data/economy/shop.json): one buy-system asset per kind, the cards
// in row order and the reference canvas width. The whole file is checked when it is read; a
// fault is one ShopContentError naming the entry, and no part of the shop is built from it.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shop/BuySystem.h"

namespace Tolvern {

class LootSO;

class ShopContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShopCardData {
    std::string kind;       // the RevardComponent kind
    std::string title;      // ShopCardView.Name
    std::string buySystem;  // a buy-system asset's name
    std::string loot;       // the loot the card shows; empty: the configured title and picture
    float price = 0;
    int coinToGet = 0;
    bool isUpgradeMethodCalledFromBuySystem = false;
    std::array<std::string, 3> sprites;  // upper, bottom, background
    std::string itemToGet;               // the icon the coin and gem cards fly to the wallet
};

struct ShopContent {
    float referenceWidth = 1920;
    std::vector<std::unique_ptr<BuySystem>> buySystems;
    std::vector<ShopCardData> cards;

    BuySystem* FindBuySystem(const std::string& name) const;
};

using LootLookup = std::function<LootSO*(const std::string& name)>;

// Reads and checks the content; `source` names the file in the errors.
ShopContent ReadShopContent(std::string_view json, const LootLookup& findLoot, const std::string& source = "shop.json");

}  // namespace Tolvern
