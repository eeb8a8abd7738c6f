/*
 * Decides what an opened box gives, grants it at once and passes the result on to be shown.
 * StartBox first runs the base version, which clears the list of loots, starts the box animation
 * and raises the opening event; the counters rise on that event, so the Generate coroutine started
 * next sees the present opening already counted. The gun and large boxes add cards to their loots
 * and collect the totals from _cardsAdd, so totals must be copied out and coins paid before that
 * field is zeroed. The tutorial index, kept apart from the counters, steers which gun comes from
 * the fixed table.
 */
#include "economy/boxes/LootBox.h"

#include <algorithm>

#include "core/AllSavesInit.h"
#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBoxAnimator.h"
#include "economy/boxes/Roulette.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

using Saves::PlayerPrefsExtension;

int RandomInRange::GetRandom() const { return engine::Random::Range(_minHealthCards, _maxHealthCards); }

// --- counters

LootboxAnalyticData::LootboxAnalyticData(std::string saveName) : _saveName(std::move(saveName)) {}

void LootboxAnalyticData::Load() { OpenCount = PlayerPrefsExtension::GetInt(_saveName, 0); }
// A key that is absent is written even for a count of 0; comparing values alone would see the
// default 0 and leave the key missing.
void LootboxAnalyticData::Save() const {
    // A store write is a disk sync: an unchanged count is not written again.
    if (!PlayerPrefsExtension::HasKey(_saveName) || PlayerPrefsExtension::GetInt(_saveName, 0) != OpenCount)
        PlayerPrefsExtension::SetInt(_saveName, OpenCount);
}
void LootboxAnalyticData::Reset() {
    OpenCount = 0;
    Save();
}

int LootboxAnalytic::TutorialGunIndexCount() const { return PlayerPrefsExtension::GetInt(TutorialGunIndexKey, 0); }
void LootboxAnalytic::TutorialGunIndexCount(int value) { PlayerPrefsExtension::SetInt(TutorialGunIndexKey, value); }

void LootboxAnalytic::Awake() {
    Instance = this;
    OrangeLootboxData.Load();
    ClothLootboxOpenCount.Load();
    LargeLootboxOpenCount.Load();
    if (_clearData) ClearData();
    Load();
}

void LootboxAnalytic::Start() {
    AllSavesInit* saves = AllSavesInit::_.Get();
    // Awake has already wiped the data when _clearData is set, so only the start-up component's
    // switch is left to handle here.
    if (_clearData || !saves || !saves->IsClearAllSaves()) return;
    ClearData();
    Load();
}

void LootboxAnalytic::OnDestroy() {
    // Another component may have taken over Instance by now, and its pointer must survive this
    // one's destruction.
    if (Instance == this) Instance = nullptr;
}

void LootboxAnalytic::Load() {
    // Raises the index to at least the number of orange openings and never lowers it: index 3 with
    // 5 openings becomes 5, index 8 stays 8.
    TutorialGunIndexCount(std::max(TutorialGunIndexCount(), OrangeLootboxData.OpenCount));
}

void LootboxAnalytic::ClearData() {
    OrangeLootboxData.Reset();
    ClothLootboxOpenCount.Reset();
    LargeLootboxOpenCount.Reset();
    TutorialGunIndexCount(0);
}

void LootboxAnalytic::OnEnable() {
    _subscriptions.clear();
    for (LootBox* box : _lootboxes)
        if (box) _subscriptions.push_back(box->OnLootboxOpen.Add(this, &LootboxAnalytic::OpenLootbox));
}

void LootboxAnalytic::OnDisable() {
    for (size_t i = 0; i < _lootboxes.size() && i < _subscriptions.size(); ++i)
        if (_lootboxes[i]) _lootboxes[i]->OnLootboxOpen.Remove(_subscriptions[i]);
    _subscriptions.clear();
}

void LootboxAnalytic::OpenLootbox(LootBox* lootBox) {
    if (dynamic_cast<GunLootbox*>(lootBox))
        OrangeLootboxData.AddOpenCount();
    else if (dynamic_cast<SkinLootbox*>(lootBox))
        ClothLootboxOpenCount.AddOpenCount();
    else if (dynamic_cast<LargeLootbox*>(lootBox))
        LargeLootboxOpenCount.AddOpenCount();
    Analitycs::LootboxesOpennedCount(TotalLootboxOpenCount());
    Save();
}

void LootboxAnalytic::Save() {
    OrangeLootboxData.Save();
    ClothLootboxOpenCount.Save();
    LargeLootboxOpenCount.Save();
    // The index is stored by its own setter, so here it only needs a first value of 0 when the key
    // is absent.
    if (!PlayerPrefsExtension::HasKey(TutorialGunIndexKey)) TutorialGunIndexCount(0);
}

void LootboxAnalytic::GunOpen() {
    TutorialGunIndexCount(TutorialGunIndexCount() + 1);
    Save();
}

// --- the base box

void LootBox::Awake() {
    if (!_lootContainer) _lootContainer = GetComponent<LootContainer>();
    _lootsToGet.clear();
    // The upper bound is excluded: cloth cards come as 5 or 6, health as 4 or 5, coins as 150 to
    // 224. These assignments replace whatever the fields held before Awake.
    _randomClothLootboxCards = RandomInRange(5, 7);
    _randomHealthCards = RandomInRange(4, 6);
    _randomCoinCards = RandomInRange(150, 225);
}

void LootBox::Start() { HideAfterFirstFrame().Forget(); }

engine::Task<> LootBox::HideAfterFirstFrame() {
    // The box may be destroyed during the wait, so it is reached through a handle that is checked
    // before use.
    engine::Handle<LootBox> self(this);
    co_await engine::AfterFirstFrame();
    // Boxes stay hidden until the container opens one.
    if (self && !self->_opened) self->gameObject()->SetActive(false);
}

void LootBox::StartBox(LootboxAnalytic* lootboxAnalytic, Wallet*, bool, bool) {
    _opened = true;
    _lootboxAnalytic = lootboxAnalytic;
    _lootsToGet.clear();
    if (_boxAnimator) _boxAnimator->StartAnimation();
    OnLootboxOpen.Raise(this);
}

int LootBox::GenerateCardsForLoot(LootSO* lootSO) {
    if (!lootSO) return 0;
    if (lootSO->name == "HealthLootSO") return _randomHealthCards.GetRandom();
    if (lootSO->name == "CoinLootSO") return _randomCoinCards.GetRandom();
    if (lootSO->name == "ClothLootPartSO") return _randomClothLootboxCards.GetRandom();
    // Other loots take the box's own number: by default 8 to 11 in the gun and large boxes, 1 in
    // the cloth box and 0 in the base.
    return SpecialRandomCards();
}

void LootBox::AddMoney(Wallet* wallet, LootSO* moneyLoot) {
    // The gun box passes its first loot, which can be the cloth token; the name check keeps that
    // token's card count from being paid out as coins.
    if (moneyLoot && moneyLoot->name == "CoinLootSO") AddMoney(wallet, moneyLoot->_cardsAdd);
}

void LootBox::AddMoney(Wallet* wallet, int value) {
    if (wallet) wallet->AddMoney(value);
}

void LootBox::ResetSelectedLoot() {
    if (_cardShooter) _cardShooter->Clear();
    for (LootSO* loot : _lootsToGet)
        if (loot) loot->_isMarkAsUsed = false;
}

// Positions 5 to 7 are never given out. An n below 1 or above 17 falls back to position 0.
int LootBox::TablePosition(int n) {
    if (n == 1) return 0;
    if (n >= 2 && n <= 9) return n / 2;  // 2,3 -> 1; 4,5 -> 2; 6,7 -> 3; 8,9 -> 4
    if (n >= 10 && n <= 17) return 8 + (n - 10) / 2;  // 10,11 -> 8 ... 16,17 -> 11
    return 0;
}

LootSO* LootBox::GetGun(int n) const {
    const int position = TablePosition(n);
    // A group shorter than the table yields null: with 9 loots, n = 12 leads to position 9, which
    // is past the end.
    if (!_lootContainer || position >= _lootContainer->LootLenght()) return nullptr;
    return _lootContainer->GetLootByIndex(position);
}

namespace {
LootSO* Health(const NotRepeatableItemContainer* c) { return c ? c->GetHealth() : nullptr; }
LootSO* Money(const NotRepeatableItemContainer* c) { return c ? c->GetMoney() : nullptr; }
LootSO* ClothToken(const NotRepeatableItemContainer* c) { return c ? c->GetClothLootbox() : nullptr; }
}  // namespace

// --- the gun box

LootSO* GunLootbox::GetGunByOpennedLootIndex(int n) {
    LootSO* loot = GetGun(n);
    if (loot) loot->OpenLoot();
    return loot;
}

LootSO* GunLootbox::GetRandomGunLoot() {
    LootSO* loot = _lootContainer ? _lootContainer->GetRandomLoot() : nullptr;
    if (loot) loot->OpenLoot();
    return loot;
}

LootSO* GunLootbox::GetRandomGunLootOtherThan(LootSO* exclude) {
    if (!_lootContainer || _lootContainer->LootLenght() == 0) return nullptr;
    // The rarity by the weights, then a uniform loot of it that passes the hero-way gate; when
    // the rarity holds no other loot, any other loot of the group.
    const int rarity = _lootContainer->GetLootRarenessByWeight();
    std::vector<int>& candidates = _candidates;
    candidates.clear();
    // The second pass runs only when the first found nothing, and it drops just the rarity test;
    // the excluded loot and the gated ones stay out in both.
    for (int pass = 0; pass < 2 && candidates.empty(); ++pass)
        for (int i = 0; i < _lootContainer->LootLenght(); ++i) {
            LootSO* loot = _lootContainer->GetLootByIndex(i);
            if (!loot || loot == exclude || !_lootContainer->CheckHeroWayGunOpen(i)) continue;
            if (pass == 0 && loot->Rarness() != rarity) continue;
            candidates.push_back(i);
        }
    if (candidates.empty()) return nullptr;
    LootSO* loot = _lootContainer->GetLootByIndex(
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    loot->OpenLoot();
    return loot;
}

void GunLootbox::StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                          bool isInHeroWay) {
    LootBox::StartBox(lootboxAnalytic, wallet, isFirstLootboxInHeroWay, isInHeroWay);
    StartCoroutine(Generate(wallet, isFirstLootboxInHeroWay));
}

engine::IEnumerator GunLootbox::Generate(Wallet* wallet, bool first) {
    // Everything the opening saves reaches the store in one commit, when the routine ends (or
    // is stopped).
    engine::PlayerPrefsBatch opening;
    LootboxAnalytic* analytic = _lootboxAnalytic;
    const int n = (analytic ? analytic->TutorialGunIndexCount() : 0) + 1;
    // Set before the wait below, so the opening has used up its step in the table even if the
    // routine is stopped there.
    if (analytic) analytic->TutorialGunIndexCount(n);
    LootSO* slots[3] = {};
    const int a = engine::Random::Range(0, 100);
    // a runs from 0 to 99, so a <= 33 gives the cloth token in 34 cases of 100; with n = 1 the
    // slot takes the coins whatever was rolled.
    slots[0] = (a <= 33 && n >= 2) ? ClothToken(_notRepeatableItemContainer) : Money(_notRepeatableItemContainer);
    if (first)
        slots[1] = GetGunByOpennedLootIndex(1);
    else if (n > TutorialGunCount)
        slots[1] = GetRandomGunLoot();
    else
        slots[1] = GetGunByOpennedLootIndex(n);
    const int p = engine::Random::Range(0, 100);
    co_yield engine::WaitForFixedUpdate{};

    // Up to n = 17 the third slot is health. After that p <= 50 keeps health in 51 cases of 100,
    // and the other 49 try for a second gun.
    if (n <= TutorialGunCount || p <= 50)
        slots[2] = Health(_notRepeatableItemContainer);
    else
        slots[2] = GetRandomGunLootOtherThan(slots[1]);
    if (!slots[2]) slots[2] = Health(_notRepeatableItemContainer);
    const int gunOpens = analytic ? analytic->GunLootboxOpenCount() : 1;
    std::vector<int> counts(3, 0);
    // The count shown and paid is this opening's alone, whatever a grant elsewhere left.
    for (LootSO* loot : slots)
        if (loot) loot->ClearWhenClose();
    for (int s = 0; s < 3; ++s) {
        if (!slots[s]) continue;
        int cards = GenerateCardsForLoot(slots[s]);
        // The first gun slot gets a fixed 10 cards on a first hero-way box or when gun and large
        // openings together number 1; the third slot gets 10 on the first two such openings. The
        // rolled number is dropped.
        if (s == 1 && (first || gunOpens == 1)) cards = 10;
        if (s == 2 && gunOpens <= 2) cards = 10;
        slots[s]->AddCards(cards);
    }
    std::vector<LootSO*> loots;
    for (LootSO* loot : slots)
        if (loot) {
            _lootsToGet.push_back(loot);
            loots.push_back(loot);
        }
    // Empty slots have been left out of loots, so the counts are rebuilt to match it index by
    // index.
    counts.resize(loots.size());
    for (size_t i = 0; i < loots.size(); ++i) counts[i] = loots[i]->_cardsAdd;
    if (_cardShooter) _cardShooter->SetLootsSO(loots, counts);
    // Has to come before the zeroing below, since the payment is read from _cardsAdd.
    AddMoney(wallet, MoneyLoot());
    for (LootSO* loot : loots) loot->_cardsAdd = 0;
}

// --- the large box

void LargeLootbox::StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                            bool isInHeroWay) {
    LootBox::StartBox(lootboxAnalytic, wallet, isFirstLootboxInHeroWay, isInHeroWay);
    if (generatedLootSOList.size() != 3) generatedLootSOList.assign(3, nullptr);
    StartCoroutine(Generate(wallet));
}

engine::IEnumerator LargeLootbox::Generate(Wallet* wallet) {
    engine::PlayerPrefsBatch opening;  // one commit for the whole opening
    std::vector<LootSO*> counted;
    LootboxAnalytic* analytic = _lootboxAnalytic;
    // Each of the five passes advances the index by one. Starting from index 0, n runs from 1 to 5
    // and the table gives positions 0, 1, 1, 2, 2, so a gun can come up twice.
    while (true) {
        const int n = (analytic ? analytic->TutorialGunIndexCount() : 0) + 1;
        if (analytic) analytic->TutorialGunIndexCount(n);
        const int a = engine::Random::Range(0, 100);
        generatedLootSOList[0] = a <= 33 ? ClothToken(_notRepeatableItemContainer) : Money(_notRepeatableItemContainer);
        LootSO* gun = nullptr;
        if (n >= 10 && _lootContainer) gun = _lootContainer->GetRandomLootWithoutWeight();
        if (!gun) gun = GetGun(n);
        generatedLootSOList[1] = gun;
        const int p = engine::Random::Range(0, 100);
        co_yield engine::WaitForFixedUpdate{};

        LootSO* third = nullptr;
        // The third slot can be a gun only from n = 10 on, and then in 49 cases of 100; otherwise,
        // or when the draw gives null, it is health.
        if (!(n <= 9 || p <= 50) && _lootContainer) third = _lootContainer->GetRandomLootWithoutWeight();
        if (!third) third = Health(_notRepeatableItemContainer);
        generatedLootSOList[2] = third;
        for (LootSO* loot : generatedLootSOList) {
            if (!loot) continue;
            // The count is this opening's alone, summed over its passes.
            if (std::find(counted.begin(), counted.end(), loot) == counted.end()) {
                loot->ClearWhenClose();
                counted.push_back(loot);
            }
            // A loot drawn again in a later pass adds up: health rolled as 4 and then as 5 ends at
            // 9.
            loot->AddCards(GenerateCardsForLoot(loot));
        }
        _generatedCount += 1;
        // Repeats are left out, so each loot is opened once and has one entry with its summed
        // count.
        for (LootSO* loot : generatedLootSOList)
            if (loot && std::find(_lootsToGet.begin(), _lootsToGet.end(), loot) == _lootsToGet.end())
                _lootsToGet.push_back(loot);
        if (_generatedCount >= Passes) break;
        for (LootSO* loot : generatedLootSOList)
            if (loot) loot->_isMarkAsUsed = false;
    }
    std::vector<int> counts;
    LootSO* coins = nullptr;
    for (LootSO* loot : _lootsToGet) {
        loot->OpenLoot();
        loot->UpgradeEventCall();
        counts.push_back(loot->_cardsAdd);
        std::string lower = loot->name;
        // std::tolower needs a value that fits unsigned char; a negative char would be undefined
        // behaviour, hence the lambda's parameter type.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "coinlootso") coins = loot;
    }
    if (_cardShooter) _cardShooter->SetLootsSO(_lootsToGet, counts);
    // Coins are looked up by name and not through MoneyLoot, because the first entry is the cloth
    // token when coins came only in a later pass.
    if (coins) AddMoney(wallet, coins);
    _generatedCount = 0;
    for (LootSO* loot : _lootsToGet) loot->_cardsAdd = 0;
}

// --- the cloth box

void SkinLootbox::StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                           bool isInHeroWay) {
    Analitycs::LootBoxUnlocked("lootbox_cloth_open_total", "game");
    LootBox::StartBox(lootboxAnalytic, wallet, isFirstLootboxInHeroWay, isInHeroWay);
    StartCoroutine(Generate(wallet));
}

LootSO* SkinLootbox::DrawClosedLoot() {
    if (!_lootContainer) return nullptr;
    if (LootSO* loot = _lootContainer->GetClosedRandomLoot()) return loot;
    // The weighted draw found no closed loot at its rarity or above: any closed loot will do.
    std::vector<LootSO*> closed;
    for (int i = 0; i < _lootContainer->LootLenght(); ++i)
        if (LootSO* loot = _lootContainer->GetLootByIndex(i); loot && !loot->IsOpen()) closed.push_back(loot);
    if (closed.empty()) return nullptr;
    return closed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())))];
}

engine::IEnumerator SkinLootbox::Generate(Wallet* wallet) {
    engine::PlayerPrefsBatch opening;  // one commit for the whole opening
    co_yield nullptr;
    // The roulette's strip is drawn from the closed-loot lists: skins opened since the last
    // opening (the shop, the hero way) must not be on it.
    if (_lootContainer) _lootContainer->FillClosedLootDictionary();
    LootBoxAnimator* animator = _lootBoxAnimator ? _lootBoxAnimator : _boxAnimator;
    LootSO* loot = nullptr;
    int count = 1;
    bool spin = false;
    if (PlayerPrefsExtension::GetInt(GeneratedBeforeKey, 0) == 0) {
        // Marks the first cloth opening in the store. Only that one asks for a rare loot; later
        // ones go straight to the closed loots.
        PlayerPrefsExtension::SetInt(GeneratedBeforeKey, 1);
        loot = _lootContainer ? _lootContainer->GetRandomRareLoot() : nullptr;
        if (!loot) loot = DrawClosedLoot();
        spin = loot != nullptr;
    } else if (_lootContainer && _lootContainer->IsMoreThanOneLootOpen()) {
        loot = DrawClosedLoot();
        spin = loot != nullptr;
    } else if (_lootContainer && _lootContainer->IsAnyClosed()) {
        loot = DrawClosedLoot();
    }
    if (loot) {
        loot->OpenLoot();
        if (spin && _spinInitializer) {
            if (animator) animator->_isSpinAnim = true;
            _spinInitializer->SetLootSOWhicWillBeSelected(loot);
        } else {
            // Without a spin initializer there is no roulette to start; clearing spin sends the
            // loot to the card reveal below.
            spin = false;
        }
    } else {
        loot = Money(_notRepeatableItemContainer);
        engine::Debug::Log("No closed cloth loot left: the cloth box gives " + std::to_string(NoSkinLeftCoins) +
                           " coins");
        count = NoSkinLeftCoins;
        if (loot) {
            loot->ClearWhenClose();
            loot->AddCards(NoSkinLeftCoins);
        }
        // Pays the constant itself, so the coins arrive even when there is no money loot to show.
        AddMoney(wallet, NoSkinLeftCoins);
    }
    if (loot) _lootsToGet.push_back(loot);
    if (!spin) {
        // The flag stays on the animator between openings; one left over from an earlier spin
        // would otherwise steer this opening to the roulette.
        if (animator) animator->_isSpinAnim = false;
        if (_cardShooter && loot) _cardShooter->SetLootsSO(loot, count);
    }
    OnGenerateLoot.Raise();
    _isGeneratedLootBefore = true;
    if (loot) loot->_cardsAdd = 0;
}

}  // namespace Tolvern
