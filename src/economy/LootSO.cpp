#include "economy/LootSO.h"

#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"

namespace Tolvern {

LootSO::~LootSO() {
    std::erase_if(_oldDb, [this](const auto& entry) { return entry.second == this; });
}

void LootSO::OnEnableAsset() {
    if (_loot) _oldDb.emplace(_loot->ItemID, this);
}

std::string LootSO::Name() const {
    return _loot ? _loot->LootName() : std::string();
}
int LootSO::Level() const {
    return _loot ? _loot->GetLevel() : 0;
}

void LootSO::OpenLoot() {
    _isOpen = true;
    _isMarkAsUsed = true;
    _markAsUsedCount += 1;
    OnChanged.Raise(this);
}

void LootSO::AddCards(int value) {
    _isOpen = true;
    _cardsAdd += value;
    OnUpgrade.Raise();
    OnChanged.Raise(this);
}

void LootSO::Load(int playerHaveCards, int markAsUsedCount, int level, bool, bool) {
    _markAsUsedCount = markAsUsedCount;
    if (_loot) _loot->SetLevel(level);
    _isOpen = playerHaveCards > 0 || level > 0 || markAsUsedCount > 0;
    _isMarkAsUsed = false;
}

void MultiplyLootSO::AddCards(int value) {
    _isOpen = true;
    _playerHaveCards += value;
    LootSO::AddCards(value);
}

void MultiplyLootSO::Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
                          bool isAvaliableInShop) {
    engine::Debug::Log("加载数据:" + name);
    if (name == "PistolLootSO" && !isOpen && (markAsUsedCount == 0 || markAsUsedCount == 1))
        markAsUsedCount = 1;
    LootSO::Load(playerHaveCards, markAsUsedCount, level, isOpen, isAvaliableInShop);
    _playerHaveCards = playerHaveCards;
}

}  // namespace Tolvern
