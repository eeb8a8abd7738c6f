#pragma once
// The hero way's strip on the main menu: the current item's fill and cups, the next reward, the
// league badge and the gold panel with the newest pending claim. Its fill animation walks the
// cups item by item along the track.
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class BattlePass;
class BattlePassItem;
struct BattlePassRevardSO;
class EndlessBattlePassItem;
class ItemView;

class LittleBattlePass : public engine::Behaviour {
public:
    static constexpr float kFastSpeed = 500;

    // --- scene values
    float _speed = 1;
    engine::Text* _playerCupText = nullptr;
    engine::Image* _nextItemToGet = nullptr;
    BattlePass* _battlePass = nullptr;
    engine::Image* _league_I = nullptr;
    engine::Text* _leagueText = nullptr;
    engine::RectTransform* _fillImage = nullptr;
    float _shineSpeed = 10;
    engine::GameObject* _itemToGetPanel = nullptr;
    engine::RectTransform* _shine = nullptr;
    engine::Image* _itemToGet = nullptr;
    engine::Button* _goldPanelButton = nullptr;
    engine::Animator* _animator = nullptr;

    engine::Event<> OnGetReward;
    engine::Event<> OnAnimationFinish;

    engine::Button* GoldPanelButton() const { return _goldPanelButton; }
    BattlePassItem* ActiveBattlePassItem() const { return _activeBattlePassItem; }
    bool IsAnimating() const { return _isAnimation; }
    int FreeCups() const { return _freeCups; }
    // The animator state last asked for (the clips are data).
    const std::string& PlayedState() const { return _playedState; }

    // Returns the cups actually put into the item (0 and nothing done without an item).
    int AddCup(BattlePassItem* item, int cups, bool isFast);
    void ActivateItemsLoad(BattlePassItem* item);
    void GoldPanelLoad(ItemView* view);
    void SetItemToGet(const BattlePassRevardSO* revard);
    void SetProgressBarZeroValue(EndlessBattlePassItem* endless);
    // The gold panel's button.
    void OnGoldPanelClicked();
    // Called by the "ItemToGetChanging" clip: the kept sprite goes to the gold panel.
    void ItemChangingEvent();
    // The clip event's name, registered once when the game starts.
    static void RegisterMessages();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AnimationStep();
    void OnFillingFinish();
    void ActiveItems();
    void ShowOrChangeGoldPanel(const std::shared_ptr<engine::Sprite>& sprite);
    void PlayState(const char* state);
    void SetCupText(int cups);
    bool IsClaimed(const BattlePassItem* item) const;

    BattlePassItem* _activeBattlePassItem = nullptr;
    BattlePassItem* _previousBattlePassItem = nullptr;
    std::shared_ptr<engine::Sprite> _getItemSprite;
    engine::Vector2 _nextItemToGetPosition;
    float _saveSpeed = 1;
    float _fillImageRight = 0;
    int _freeCups = 0;
    int _startCup = 0;
    int _targetCup = 0;
    float _targetFillPosition = 0;
    float _time = 0;
    bool _isAnimation = false;
    bool _isNewLeague = false;
    int _shownCups = -1;
    std::string _playedState;
};

}  // namespace Tolvern
