#pragma once
// The three loot boxes of the menu's box area and the opening counters behind their first-box
// sequence. A box decides what it gives when the box container opens it, credits it at once
// (cards to loots, coins to the wallet, skins opened: every card grant raises the loot's save)
// and hands the result to the card reveal, or, for a cloth box that spins, to the roulette.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class CardShooter;
class LootBoxAnimator;
class LootContainer;
class LootSO;
class NotRepeatableItemContainer;
class Wallet;
namespace SpinRoulette {
class SpinInitializer;
}

// A uniform integer in [min, max) (max excluded).
struct RandomInRange {
    int _minHealthCards = 0;
    int _maxHealthCards = 0;
    RandomInRange() = default;
    RandomInRange(int min, int max) : _minHealthCards(min), _maxHealthCards(max) {}
    int GetRandom() const;
};

// One opening counter kept in the preferences store under its key.
class LootboxAnalyticData {
public:
    explicit LootboxAnalyticData(std::string saveName = {});
    std::string _saveName;
    int OpenCount = 0;
    void Load();
    void Save() const;
    void Reset();
    void AddOpenCount() { OpenCount += 1; }
};

class LootBox;

// The opening counters (one component in the menu scene).
class LootboxAnalytic : public engine::Behaviour {
public:
    static inline LootboxAnalytic* Instance = nullptr;
    static constexpr const char* YellowLootboxDataName = "LootboxOpennedCount";
    static constexpr const char* ClothLootboxDataName = "SkinLootboxOpennedCount";
    static constexpr const char* LargeLootboxDataName = "LargeLootboxOpennedCount";
    static constexpr const char* TutorialGunIndexKey = "TutorialGunIndexCount";

    std::vector<LootBox*> _lootboxes;
    bool _clearData = false;  // the start-up's clear-all-saves switch

    LootboxAnalyticData OrangeLootboxData{YellowLootboxDataName};
    LootboxAnalyticData ClothLootboxOpenCount{ClothLootboxDataName};
    LootboxAnalyticData LargeLootboxOpenCount{LargeLootboxDataName};

    int TutorialGunIndexCount() const;
    void TutorialGunIndexCount(int value);
    int TotalLootboxOpenCount() const {
        return OrangeLootboxData.OpenCount + ClothLootboxOpenCount.OpenCount + LargeLootboxOpenCount.OpenCount;
    }
    int GunLootboxOpenCount() const { return OrangeLootboxData.OpenCount + LargeLootboxOpenCount.OpenCount; }

    void Load();
    void ClearData();
    void Save();
    void GunOpen();
    void OpenLootbox(LootBox* lootBox);

protected:
    void Awake() override;
    // The start-up component's clear-all switch, read once every component of the scene exists.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<engine::EventToken> _subscriptions;
};

class LootBox : public engine::Behaviour {
public:
    LootBoxAnimator* _boxAnimator = nullptr;
    CardShooter* _cardShooter = nullptr;
    NotRepeatableItemContainer* _notRepeatableItemContainer = nullptr;
    std::vector<LootSO*> _lootsToGet;
    LootboxAnalytic* _lootboxAnalytic = nullptr;
    LootContainer* _lootContainer = nullptr;
    RandomInRange _randomClothLootboxCards{5, 7};
    RandomInRange _randomHealthCards{4, 6};
    RandomInRange _randomCoinCards{150, 225};

    engine::Event<LootBox*> OnLootboxOpen;

    virtual int SpecialRandomCards() { return 0; }
    virtual void StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                          bool isInHeroWay);

    int GenerateCardsForLoot(LootSO* lootSO);
    LootSO* MoneyLoot() const { return _lootsToGet.empty() ? nullptr : _lootsToGet.front(); }
    static void AddMoney(Wallet* wallet, LootSO* moneyLoot);
    static void AddMoney(Wallet* wallet, int value);
    void ResetSelectedLoot();

    // The position in the group given by the first-guns table for the n-th opening.
    static int TablePosition(int lootBoxesOpenned);
    // The loot at that position of the box's group (not opened).
    LootSO* GetGun(int lootBoxesOpenned) const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<> HideAfterFirstFrame();
    bool _opened = false;  // opened before the first frame's hiding came
};

class GunLootbox : public LootBox {
public:
    static constexpr int TutorialGunCount = 17;
    RandomInRange _randomGunCards{8, 12};

    int SpecialRandomCards() override { return _randomGunCards.GetRandom(); }
    void StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                  bool isInHeroWay) override;
    LootSO* GetGunByOpennedLootIndex(int n);
    LootSO* GetRandomGunLoot();
    // A weighted gun other than `exclude` (the second gun slot never repeats the first).
    LootSO* GetRandomGunLootOtherThan(LootSO* exclude);

private:
    engine::IEnumerator Generate(Wallet* wallet, bool first);
    std::vector<int> _candidates;  // reused by the second gun's draw
};

class LargeLootbox : public LootBox {
public:
    RandomInRange _randomGunCards{8, 12};
    std::vector<LootSO*> generatedLootSOList;
    int _generatedCount = 0;
    static constexpr int Passes = 5;

    int SpecialRandomCards() override { return _randomGunCards.GetRandom(); }
    void StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                  bool isInHeroWay) override;

private:
    engine::IEnumerator Generate(Wallet* wallet);
};

class SkinLootbox : public LootBox {
public:
    static constexpr const char* GeneratedBeforeKey = "_isGeneratedClothLootBefore";
    static constexpr int NoSkinLeftCoins = 100;
    SpinRoulette::SpinInitializer* _spinInitializer = nullptr;
    LootBoxAnimator* _lootBoxAnimator = nullptr;
    engine::Event<> OnGenerateLoot;
    bool _isGeneratedLootBefore = false;

    int SpecialRandomCards() override { return 1; }
    void StartBox(LootboxAnalytic* lootboxAnalytic, Wallet* wallet, bool isFirstLootboxInHeroWay,
                  bool isInHeroWay) override;

private:
    engine::IEnumerator Generate(Wallet* wallet);
    // A closed loot of the group: the weighted draw, else any closed loot; null when none.
    LootSO* DrawClosedLoot();
};

}  // namespace Tolvern
