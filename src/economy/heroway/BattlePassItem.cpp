/*
 * Does the cup arithmetic for single positions of the track. A regular item takes cups up to its
 * threshold and returns the rest, which a caller can carry to the next item; the endless item
 * keeps the whole amount and counts the refills that wait. The constructors fix threshold, reward
 * and amount, and Init later supplies the place on the track, the scene objects and the successor.
 */
#include "economy/heroway/BattlePassItem.h"

#include <algorithm>
#include <climits>

#include "economy/heroway/BattlePassRevardSO.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int BattlePassItem::AmountFor(const BattlePassRevardSO* revard, bool secondTier) {
    if (!revard) return 0;
    switch (revard->RevardType) {
        case RevardType::CARDS: return secondTier ? 15 : 8;
        case RevardType::TOKEN: return secondTier ? 10 : 5;
        case RevardType::MONEY: return secondTier ? 600 : 300;
        case RevardType::LOOTBOX:
        case RevardType::LOOTBOX_CLOTH:
        case RevardType::GUN: return 1;
    }
    return 0;
}

// The amount is worked out from the parameter, not from _battlePassRevardSO: that member is
// declared after _itemsCountToAdd and is not yet set at this point.
BattlePassItem::BattlePassItem(int cupToOpen, int league, engine::Template separatorPrefab,
                               const BattlePassRevardSO* revard, bool secondTier)
    : _cupToOpen(cupToOpen),
      _league(league),
      _itemsCountToAdd(AmountFor(revard, secondTier)),
      _separatorPrefab(std::move(separatorPrefab)),
      _battlePassRevardSO(revard) {}

void BattlePassItem::Init(int level, int cupStart, int cupFinish, const LeagueComponentView* league,
                          engine::GameObject* revards, engine::GameObject* separator, BattlePassItem* next) {
    Level = level;
    CupStart = cupStart;
    CupFinish = cupFinish;
    _leagueComponentView = league;
    Revards = revards;
    SeparatorOnScene = separator;
    NextBattlePassItem = next;
}

// With 5 of 10 cups inside, adding 10 fills the item, sets cupToAdd to 5 and returns 5. Reaching
// the threshold exactly returns 0 too, so ask IsFill whether the item is full.
int BattlePassItem::AddCup(int& cupToAdd, bool /*isLoad*/) {
    const long long after = static_cast<long long>(_cupInto) + cupToAdd;
    if (after < 0) {
        // With 3 cups inside, adding -5 takes out only 3, and cupToAdd becomes -3.
        cupToAdd = -_cupInto;
        _cupInto = 0;
        return 0;
    }
    const long long over = after - _cupToOpen;
    if (over <= 0) {
        _cupInto = static_cast<int>(after);
        return 0;
    }
    cupToAdd = _cupToOpen - _cupInto;
    _cupInto = _cupToOpen;
    return static_cast<int>(std::min<long long>(over, INT_MAX));
}

float BattlePassItem::CupFillPercent() const {
    if (_cupToOpen <= 0) return 1;
    return std::min(static_cast<float>(_cupInto) / static_cast<float>(_cupToOpen), 1.0f);
}

EndlessBattlePassItem::EndlessBattlePassItem(int cupToOpen, int league, engine::Template separatorPrefab,
                                             const BattlePassRevardSO* revard)
    : BattlePassItem(cupToOpen, league, std::move(separatorPrefab), revard, false) {
    CupIntoToRender = Saves::PlayerPrefsExtension::GetInt(kCupIntoToRenderKey, 0);
}

int EndlessBattlePassItem::AddCup(int& cupToAdd, bool isLoad) {
    _cupInto = SaturatingAdd(_cupInto, cupToAdd);
    if (!isLoad) {
        CupIntoToRender = SaturatingAdd(CupIntoToRender, cupToAdd);
        Saves::PlayerPrefsExtension::SetInt(kCupIntoToRenderKey, CupIntoToRender);
    }
    const int k = _cupToOpen > 0 ? _cupInto / _cupToOpen : 0;
    // The count grows by at most one per call: 560 cups at 280 per refill need two calls, and the
    // second may add 0. _isFill tells only whether the latest call raised the count.
    if (k > 0 && k > CountToOpen) {
        CountToOpen += 1;
        _isFill = true;
    } else {
        _isFill = false;
    }
    return cupToAdd;
}

void EndlessBattlePassItem::RemoveCup(int cups) {
    _cupInto = SaturatingAdd(_cupInto, -cups);
    // Taking 280 from 560 leaves one covered refill, so a count of 2 drops to 1.
    if (_cupToOpen > 0 && _cupInto / _cupToOpen < CountToOpen) CountToOpen -= 1;
}

}  // namespace Tolvern
