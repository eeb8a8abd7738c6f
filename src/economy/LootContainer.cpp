/*
 * Picks loots by walking the group's indexes, filtering them into a candidate list and drawing one
 * uniformly; weighted draws first choose a rarity. Closed loots are seen in two ways: the draws
 * and ClosestCount read the open flags live, while the list methods use a snapshot by rarity.
 * FillClosedLootDictionary must run before those list methods, and again once loots have opened
 * elsewhere. The uniform draws share one scratch buffer, even the const ones, so they must not run
 * at the same time on one container.
 */
#include "economy/LootContainer.h"

#include <algorithm>

#include "economy/GunSO.h"
#include "economy/LootGroupDB.h"
#include "economy/ShopItem.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

namespace Tolvern {

// A missing group counts as empty, which keeps the loops below from reaching GetLootByIndex.
int LootContainer::LootLenght() const {
    return _lootGroupDB ? _lootGroupDB->LootLenght() : 0;
}

// Needs a group and an index below LootLenght(). The loops here also allow for a null result.
LootSO* LootContainer::GetLootByIndex(int index) const {
    return _lootGroupDB->GetLootBuyIndex(index);
}

// The loot is looked up just for 5 to 7: index 4 passes at once, index 6 passes only if its loot
// is open.
bool LootContainer::CheckHeroWayGunOpen(int gunIndex) const {
    return gunIndex < 5 || gunIndex > 7 || GetLootByIndex(gunIndex)->IsOpen();
}

void LootContainer::FillClosedLootDictionary() {
    // Empties the lists but keeps their keys, so a rarity seen once stays in the map with an empty
    // list.
    for (auto& [rarity, list] : _closetLootListByRareness) list.clear();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (loot && !loot->IsOpen()) _closetLootListByRareness[loot->Rarness()].push_back(loot);
    }
}

int LootContainer::GetLootRarenessByWeight() {
    return RarenessByWeight(static_cast<float>(engine::Random::Range(0, 100)) * 0.01f);
}

// A row's share is its weight times its closed count, over the sum. With weight 3 and 2 closed for
// rarity 0, and weight 1 and 4 closed for rarity 1, the shares are 0.6 and 0.4: d = 0.5 gives 0, d
// = 0.75 gives 1.
int LootContainer::RarenessByWeight(float d) {
    for (LootWeight& row : _lootWeight) row.Reset();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (!loot) continue;
        auto row = std::find_if(_lootWeight.begin(), _lootWeight.end(),
                                [&](const LootWeight& w) { return w.Rarness == loot->Rarness(); });
        // Loots of a rarity without a weight row are not counted.
        if (row != _lootWeight.end() && !loot->IsOpen()) row->Count += 1;
    }
    float sum = 0;
    for (const LootWeight& row : _lootWeight) sum += row.GetWeight();
    if (sum > 0) {  // with no closed loot of a weighted rarity every share is undefined
        float c = 0;
        for (const LootWeight& row : _lootWeight) {
            const float p = row.GetWeight() / sum;
            if (d <= c + p) return row.Rarness;
            c += p;
        }
    }
    // With nothing to weigh, takes the highest rarity key of the snapshot, even if its list is
    // empty by now.
    return _closetLootListByRareness.empty() ? 0 : _closetLootListByRareness.rbegin()->first;
}

int LootContainer::FindLootIndexByRarness(int rarness) const {
    _candidates.clear();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (loot && loot->Rarness() == rarness && CheckHeroWayGunOpen(i)) _candidates.push_back(i);
    }
    if (_candidates.empty()) return 0;
    return _candidates[engine::Random::Range(0, static_cast<int>(_candidates.size()))];
}

// Returns -1 because 0 is a real index; GetClosedRandomLoot relies on this to try the next rarity.
int LootContainer::FindClosedLootIndexByRarness(int rarness) const {
    _candidates.clear();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (loot && loot->Rarness() == rarness && !loot->IsOpen()) _candidates.push_back(i);
    }
    if (_candidates.empty()) return -1;
    return _candidates[engine::Random::Range(0, static_cast<int>(_candidates.size()))];
}

LootSO* LootContainer::GetRandomLoot() {
    // Must come first: FindLootIndexByRarness answers 0 when it finds nothing, which is no valid
    // index in an empty group.
    if (LootLenght() == 0) return nullptr;
    return GetLootByIndex(FindLootIndexByRarness(GetLootRarenessByWeight()));
}

LootSO* LootContainer::GetRandomLootWithoutWeight() const {
    _candidates.clear();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (loot && loot->IsCanOpen() && CheckHeroWayGunOpen(i)) _candidates.push_back(i);
    }
    if (_candidates.empty()) return nullptr;
    return GetLootByIndex(_candidates[engine::Random::Range(0, static_cast<int>(_candidates.size()))]);
}

// Climbs from the drawn rarity up to 3 and never goes down: a draw of 1 tries 1, 2, 3, so closed
// loots of rarity 0 alone give null.
LootSO* LootContainer::GetClosedRandomLoot() {
    int r = GetLootRarenessByWeight();
    int index = FindClosedLootIndexByRarness(r);
    while (index < 0 && r < 3) index = FindClosedLootIndexByRarness(++r);
    if (index < 0) {
        engine::Debug::LogError("Can not find appropriate loot with rarness");
        return nullptr;
    }
    return GetLootByIndex(index);
}

// Open and closed heads both qualify.
LootSO* LootContainer::GetRandomRareLoot() const {
    _candidates.clear();
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (loot && loot->Rarness() == 1 && dynamic_cast<HeadShopItem*>(loot->Loot())) _candidates.push_back(i);
    }
    if (_candidates.empty()) return nullptr;
    return GetLootByIndex(_candidates[engine::Random::Range(0, static_cast<int>(_candidates.size()))]);
}

// Rarity 2 falls back to 1 once; any other rarity without a candidate gives null, so there are at
// most two passes. A null exclusion excludes nothing.
LootSO* LootContainer::GetRandomLootOrNullByRarnessIndex(LootSO* lootWhichCantBeSelected, int rareIndex) const {
    for (;;) {
        _candidates.clear();
        for (int i = 0; i < LootLenght(); ++i) {
            LootSO* loot = GetLootByIndex(i);
            if (loot && loot != lootWhichCantBeSelected && loot->Rarness() == rareIndex && !loot->IsOpen())
                _candidates.push_back(i);
        }
        if (!_candidates.empty())
            return GetLootByIndex(_candidates[engine::Random::Range(0, static_cast<int>(_candidates.size()))]);
        if (rareIndex != 2) return nullptr;
        rareIndex = 1;
    }
}

int LootContainer::ClosestCount() const {
    int count = 0;
    for (int i = 0; i < LootLenght(); ++i)
        if (LootSO* loot = GetLootByIndex(i); loot && !loot->IsOpen()) ++count;
    return count;
}

// Each gun's price is held against the full purse, not a running total. With 100 coins and
// upgradable guns at 60, 70, 150 and 80 the result is 2: the 150 ends the count, so the 80 is not
// reached. Without a wallet the purse is 0.
int LootContainer::CountOfUpgrade() const {
    int count = 0;
    const int coins = Wallet::Instance ? Wallet::Instance->MoneyAmount() : 0;
    for (int i = 0; i < LootLenght(); ++i) {
        LootSO* loot = GetLootByIndex(i);
        if (!loot || !loot->IsCanUpgrade()) continue;
        if (auto* gun = dynamic_cast<GunSO*>(loot->Loot()); gun && gun->Price() > coins) break;
        ++count;
    }
    return count;
}

std::vector<GunSO*> LootContainer::GetGunSOArray() const {
    std::vector<GunSO*> guns;
    // The length test comes first, as it also covers a missing group.
    const bool gunGroup = LootLenght() > 1 && _lootGroupDB->LootSO[0] &&
                          dynamic_cast<GunSO*>(_lootGroupDB->LootSO[0]->Loot()) != nullptr;
    if (!gunGroup) {
        engine::Debug::LogError("Get Empty Gun List");
        return guns;
    }
    for (LootSO* loot : _lootGroupDB->LootSO)
        if (auto* gun = loot ? dynamic_cast<GunSO*>(loot->Loot()) : nullptr) guns.push_back(gun);
    return guns;
}

// Points into the map, so changes by the caller alter the snapshot, and a refill changes the list
// under the pointer. Null means the rarity has no key; a known rarity may give an empty list.
std::vector<LootSO*>* LootContainer::GetClosedLootListByRarness(int rarness) {
    auto found = _closetLootListByRareness.find(rarness);
    return found == _closetLootListByRareness.end() ? nullptr : &found->second;
}

bool LootContainer::IsLootRareExist(int rareIndex) const {
    auto found = _closetLootListByRareness.find(rareIndex);
    return found != _closetLootListByRareness.end() && !found->second.empty();
}

// Counts the snapshot, so it can differ from ClosestCount() after a loot opens or is removed from
// its list.
int LootContainer::ItemCountInClosestList() const {
    int count = 0;
    for (const auto& [rarity, list] : _closetLootListByRareness) count += static_cast<int>(list.size());
    return count;
}

// Touches the snapshot alone, not the loot's open flag; the order of the remaining loots is kept.
void LootContainer::RemoveLootFromClosestList(LootSO* lootSO) {
    if (!lootSO) return;
    auto found = _closetLootListByRareness.find(lootSO->Rarness());
    if (found == _closetLootListByRareness.end()) return;
    auto& list = found->second;
    auto at = std::find(list.begin(), list.end(), lootSO);
    if (at != list.end()) list.erase(at);
}

void LootContainer::ShaffleLootList() {
    // Covers rarities from 0 up to the number of weight rows; lists of higher rarities keep their
    // order.
    for (int r = 0; r < RarnessCount(); ++r) {
        auto found = _closetLootListByRareness.find(r);
        if (found == _closetLootListByRareness.end() || found->second.empty()) continue;
        auto& list = found->second;
        // Fisher-Yates from the end. The bound i + 1 lets an element stay in place, which an even
        // shuffle needs.
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
            std::swap(list[i], list[engine::Random::Range(0, i + 1)]);
        engine::Debug::LogError("Shuffle " + std::to_string(r));
    }
}

// Starts after index and wraps, testing index itself last: with 4 loots and index 2 it visits 3,
// 0, 1, 2. If none qualifies it ends back at index. An empty group skips the loop, and with it the
// modulo by zero.
int LootContainer::FindNextOpen(int index) const {
    const int n = LootLenght();
    for (int step = 0; step < n; ++step) {
        index = (index + 1) % n;
        if (GetLootByIndex(index)->IsCanOpen() && CheckHeroWayGunOpen(index)) break;
    }
    return index;
}

int LootContainer::GetRandomCommonSkinIndex() {
    return engine::Random::Range(0, 4);
}

}  // namespace Tolvern
