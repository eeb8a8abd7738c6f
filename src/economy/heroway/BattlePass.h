#pragma once
// The hero way's controller: the 85-item cup track with its leagues and endless last item, the
// current position, the pending claims, and the wiring between the track panel, the main-menu
// strip, the cup flight, the reward panels and the player's saved state.
#include <memory>
#include <vector>

#include "economy/heroway/BattlePassItem.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Coroutine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

struct BattlePassRevardSO;
class BattlePassView;
class CardPanel;
class CupParticles;
class ItemView;
class LevelController;
class LittleBattlePass;
class PlayerBattlePass;
class RevardPanel;

class BattlePass : public engine::Behaviour {
public:
    static constexpr int kItemCount = 85;
    static constexpr int kLastLevel = kItemCount - 1;

    // --- scene values
    int _cupAddTest = 10;
    LevelController* _levelController = nullptr;
    LittleBattlePass* _littleBattlePass = nullptr;
    engine::GameObject* _mainBattlePassPanel = nullptr;
    RevardPanel* _revardPanel = nullptr;
    BattlePassView* _battlePassView = nullptr;
    CardPanel* _cardPanel = nullptr;
    CupParticles* _cupParticles = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> _leagueSprites;  // one per three leagues
    engine::Template _separator;
    engine::Template _league;
    std::vector<const BattlePassRevardSO*> _battlePassRevardSO;  // at least 8

    engine::Event<> OnLoadFinish;

    // --- the track
    BattlePassItem* GetBattlePassItem(int i) const { return _battlePassItems[i].get(); }
    BattlePassItem* CurrentBattlePassItem() const { return _battlePassItems.empty() ? nullptr : GetBattlePassItem(_level); }
    BattlePassItem* PreviousLevelBattlePassItem() const { return _level > 0 ? GetBattlePassItem(_level - 1) : nullptr; }
    EndlessBattlePassItem* Endless() const;
    int Level() const { return _level; }
    int LevelCount() const { return static_cast<int>(_battlePassItems.size()) - 1; }
    int BattlePassItemsLenght() const { return static_cast<int>(_battlePassItems.size()); }
    int ItemsToGetCount() const { return static_cast<int>(_itemsToGet.size()); }
    const std::vector<ItemView*>& ItemsToGet() const { return _itemsToGet; }
    const std::vector<LeagueComponentView>& LeagueViews() const { return _leagueComponentView; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsSubscribed() const { return _isSubscribe; }

    // Builds the track (also run when the component is created).
    void BuildTrack();
    void Load();
    void LoadCupAndBattlePass(int cupCount);
    // Walks the cups into the track from the current item as a load does: each item that fills
    // becomes claimable and the position moves on. Answers how many items filled.
    int TakeCups(int cupCount, int& left);
    void AddCoin(int cupValueToAdd);
    void OnCupFlyFinish(bool isFastFill);
    void OnBattleButtonClick() { OnCupFlyFinish(true); }
    void OnAnimationFinish();
    void OnActivateItem();
    void OnItemClickBuy(ItemView* view);
    void OnFinalItemClick(ItemView* view);
    void OnLastItemBuyClick();
    void OnCardCliced(ItemView* view);
    void OnPanelOpen();
    void OnPanelClose();

    // Hands a claimed item's reward out: the gun-card chooser for the "Cards" asset, else the
    // claim is stored and the reward panel grants and shows it.
    void GrantClaim(ItemView* view);
    // The item's reward is a box that the box container would refuse now (one is shown).
    bool IsBoxRewardWaiting(ItemView* view) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct HeroWayBenchAccess;
    void LoadCupAndBattlePass(int cupCount, bool totalSaved);
    void Subscribe();
    void Unsubscribe();
    engine::IEnumerator RemoveItemView(ItemView* view);
    const BattlePassRevardSO* Revard(int index) const;

    std::vector<LeagueComponentView> _leagueComponentView;
    std::vector<std::unique_ptr<BattlePassItem>> _battlePassItems;
    std::vector<ItemView*> _itemsToGet;
    PlayerBattlePass* _playerBattlePass = nullptr;
    int _cupToAdd = 0;
    bool _cupFlightPending = false;  // cups shot towards the strip, not yet taken into the track
    int _level = 0;
    int _coinCount = 0;
    bool _isLoaded = false;
    bool _isSubscribe = false;
};

}  // namespace Tolvern
