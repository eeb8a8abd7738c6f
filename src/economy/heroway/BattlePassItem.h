#pragma once
// One position of the hero-way track: the cups it needs, the cups already in it, its reward and
// its league. The last position is the endless item, which refills every `_cupToOpen` cups.
#include <memory>
#include <string>

#include "engine/scene/Templates.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

struct BattlePassRevardSO;
class ItemView;

struct LeagueComponentView {
    std::string Name;
    std::shared_ptr<engine::Sprite> LeagueSprite;
};

class BattlePassItem {
public:
    BattlePassItem() = default;
    BattlePassItem(int cupToOpen, int league, engine::Template separatorPrefab, const BattlePassRevardSO* revard,
                   bool secondTier);
    virtual ~BattlePassItem() = default;

    int _cupToOpen = 0;
    int _league = 0;
    int _itemsCountToAdd = 0;
    engine::Template _separatorPrefab;
    const BattlePassRevardSO* _battlePassRevardSO = nullptr;
    const LeagueComponentView* _leagueComponentView = nullptr;
    int _cupInto = 0;

    engine::GameObject* Revards = nullptr;
    engine::GameObject* SeparatorOnScene = nullptr;
    BattlePassItem* NextBattlePassItem = nullptr;
    ItemView* View = nullptr;  // the button's view, set when the view takes the item
    int CupStart = 9999;
    int Level = 0;
    int CupFinish = 0;

    void Init(int level, int cupStart, int cupFinish, const LeagueComponentView* league, engine::GameObject* revards,
              engine::GameObject* separator, BattlePassItem* next);

    virtual bool IsFill() const { return _cupInto >= _cupToOpen; }
    // Adds up to what the item still takes; `cupToAdd` becomes the amount actually added (never
    // below emptying the item) and the result is the overflow (0 when nothing spills over).
    virtual int AddCup(int& cupToAdd, bool isLoad);
    virtual bool IsEndless() const { return false; }
    float CupFillPercent() const;

    // The amount of a reward of this type: the first or the second tier.
    static int AmountFor(const BattlePassRevardSO* revard, bool secondTier);
};

class EndlessBattlePassItem : public BattlePassItem {
public:
    static constexpr const char* kCupIntoToRenderKey = "CupIntoToRender";

    // Reads the cups shown to the player from the preferences (0 without the key).
    EndlessBattlePassItem(int cupToOpen, int league, engine::Template separatorPrefab,
                          const BattlePassRevardSO* revard);

    bool _isFill = false;
    int CountToOpen = 0;
    int CupIntoToRender = 0;

    bool IsFill() const override { return _isFill; }
    // Takes every cup (the whole amount is handed back as overflow). Outside a load the cups
    // shown grow and are stored at once. One more refill waits when the cups inside cover more
    // refills than wait already.
    int AddCup(int& cupToAdd, bool isLoad) override;
    bool IsEndless() const override { return true; }
    void RemoveCup(int cups);
    void AddCountToOpen() { CountToOpen += 1; }
};

// a + b, held inside the int range: the endless item keeps counting for ever.
int SaturatingAdd(int a, int b);

}  // namespace Tolvern
