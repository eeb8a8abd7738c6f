/*
 * Keeps a loot's progress and raises its events once the new state is in place, so listeners read
 * current values. Level and sprites come from the wrapped item, with zero or null when there is
 * none. Upgrade runs one sequence for all loots and leaves the payment to Upgradeinfo, which card
 * loots override; their AddCards and Load bound the card count and then call the base version. The
 * old-id table is shared by all loots, which join it when enabled and leave it when destroyed.
 */
#include "economy/LootSO.h"

#include <algorithm>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

LootSO::~LootSO() {
    std::erase_if(_oldDb, [this](const auto& entry) { return entry.second == this; });
}

void LootSO::OnEnableAsset() {
    if (name == "PistolLootSO" && !_isOpen) {
        _isOpen = true;
        // A use count of 0 becomes 1, and a higher one is kept.
        _markAsUsedCount = std::max(_markAsUsedCount, 1);
    }
    if (_loot) _oldDb.emplace(_loot->ItemID, this);
}

std::string LootSO::Name() const {
    return _loot ? _loot->LootName() : std::string();
}
int LootSO::Level() const {
    return _loot ? _loot->GetLevel() : 0;
}
ILoot* LootSO::_Loot() const {
    return _loot;
}
const engine::Sprite* LootSO::ItemSprite() const {
    return _loot ? _loot->ItemSprite() : nullptr;
}
const engine::Sprite* LootSO::InfoSprite() const {
    return _loot ? _loot->InfoSprite() : nullptr;
}
const engine::Sprite* LootSO::RarnessSprite() const {
    return _loot ? _loot->CardRarnessBackSprite() : nullptr;
}

bool LootSO::IsCanUpgrade() const {
    return Level() == 0 && _isOpen;
}

// The use count grows on each call, so IsNewLoot holds after the first opening and no longer after
// the second.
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

namespace {

// `value` within lo..hi; outside, one warning naming the loot and what the number is.
int Within(int value, int lo, int hi, const std::string& loot, const char* what) {
    if (value >= lo && value <= hi) return value;
    const int bounded = value < lo ? lo : hi;
    engine::Debug::LogWarning(engine::Format("Loot '{0}': the {1} {2} is outside {3}..{4}; {5} is kept", loot, what,
                                             value, lo, hi, bounded));
    return bounded;
}

}  // namespace

// Raises no event, so restoring a save does not announce a change.
void LootSO::Load(int playerHaveCards, int markAsUsedCount, int level, bool, bool) {
    level = Within(level, 0, kMaxLevel, name, "stored level");
    _markAsUsedCount = markAsUsedCount;
    if (_loot) _loot->SetLevel(level);
    // Any one sign of progress opens the loot: no cards, no uses and level 1 still load as open.
    _isOpen = playerHaveCards > 0 || level > 0 || markAsUsedCount > 0;
    _isMarkAsUsed = false;
}

void LootSO::Upgrade() {
    if (!IsCanUpgrade()) return;
    // The cards are paid before the level rises, because the price follows the level. With 10
    // cards per level, level 2 costs 30; after the raise the price would already be 40.
    Upgradeinfo();
    if (_loot) _loot->Upgrade();
    OnUpgrade.Raise();
    OnChanged.Raise(this);
}

void LootSO::UpgradeEventCall() {
    OnUpgrade.Raise();
    OnChanged.Raise(this);
}

std::string LootSO::CardSelectedKey() const {
    return "LootSOCardSelected" + (_loot ? _loot->name : std::string());
}

void LootSO::ResetData() {
    if (_loot) _loot->ResetData();
    _isMarkAsUsed = false;
    _markAsUsedCount = _isAvaliableFromStart ? 1 : 0;
    _cardsAdd = 0;
    _isOpen = _isAvaliableFromStart;
    ResetInheritance();
    Saves::PlayerPrefsExtension::SetInt(CardSelectedKey(), 0);
}

void LootSO::OnClick() {
    Saves::PlayerPrefsExtension::SetInt(CardSelectedKey(), 1);
}

bool LootSO::IsCardWasSelectedMoreThenOneTime() const {
    return Saves::PlayerPrefsExtension::GetInt(CardSelectedKey(), 0) == 1;
}

void MultiplyLootSO::Upgradeinfo() {
    if (IsCanUpgrade()) _playerHaveCards -= NeedToOpenItem();
}

float MultiplyLootSO::Progression() const {
    return static_cast<float>(_playerHaveCards) / static_cast<float>(NeedToOpenItem());
}

// Leaves the open flag alone; AddCards sets it. The unlock is reported only while the loot is
// still closed.
void MultiplyLootSO::OpenLoot() {
    if (!_isOpen)
        if (auto* gun = dynamic_cast<GunSO*>(_loot)) Analitycs::WeaponUnlocked(gun->WeaponType());
    _isMarkAsUsed = true;
    _markAsUsedCount += 1;
}

void MultiplyLootSO::AddCards(int value) {
    _isOpen = true;
    // The sum is formed in 64 bits, since two large int values could overflow before the bounds
    // are checked.
    const long long cards = static_cast<long long>(_playerHaveCards) + value;
    if (cards >= 0 && cards <= kMaxCards) {
        _playerHaveCards = static_cast<int>(cards);
    } else {
        const int bounded = cards < 0 ? 0 : kMaxCards;
        engine::Debug::LogWarning(engine::Format("Loot '{0}': {1} cards added to {2} would leave 0..{3}; {4} is kept",
                                                 name, value, _playerHaveCards, kMaxCards, bounded));
        _playerHaveCards = bounded;
    }
    // The base version raises the events, so it runs after the card count is set. It records the
    // full value as last added, even when the count was bounded.
    LootSO::AddCards(value);
}

void MultiplyLootSO::Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
                          bool isAvaliableInShop) {
    engine::Debug::Log("加载数据:" + name);
    if (name == "PistolLootSO" && !isOpen && (markAsUsedCount == 0 || markAsUsedCount == 1))
        markAsUsedCount = 1;
    // Bounded before the base call, which derives the open flag from it: a stored -5 becomes 0 and
    // does not open the loot.
    playerHaveCards = Within(playerHaveCards, 0, kMaxCards, name, "stored card count");
    LootSO::Load(playerHaveCards, markAsUsedCount, level, isOpen, isAvaliableInShop);
    _playerHaveCards = playerHaveCards;
}

}  // namespace Tolvern
