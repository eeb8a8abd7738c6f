/*
 * Declares the views that show items and pass clicks on; items and scene objects are held by plain
 * pointers and must outlive their use here. An ItemView gets its item through Init, becomes
 * claimable through OpenRevard and reports a click through OnBuy. BattlePassView needs Init to
 * build the track and SetActiveItem before Fill has an effect. Views waiting to be claimed are
 * queued in its golden panel, which drives their pulse.
 */
#pragma once
// The hero way's track panel: one reward button and one separator per item along the bar, the
// fill that grows segment by segment, the player's cup marker and the pulsing claimable items.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class BattlePassItem;
class HeroWayFirstLootboxTutorial;
struct BattlePassRevardSO;
struct LeagueComponentView;
class StaticTextEvent;

// One item's button on the track.
class ItemView : public engine::Behaviour {
public:
    engine::Image* _icon = nullptr;
    // Used for rewards with a localisation key; _infoText takes those labelled by amount.
    StaticTextEvent* _infoTextStatic = nullptr;
    engine::Text* _infoText = nullptr;
    engine::GameObject* _checker = nullptr;
    engine::Image* _backPanelImage = nullptr;
    engine::Button* _button = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 3> _sprites;  // regular, received, golden
    bool _setLikeNonDisabled = false;                         // the endless item's button

    // While true, OpenRevard, the pulse and clicks do nothing.
    bool IsGeted = false;
    // Raised last in OnMouseClick, so a listener already sees the button's new state.
    engine::Event<ItemView*> OnBuy;
    engine::Event<ItemView*> OnFinalItemBuy;  // declared for listeners, never raised

    void Init(BattlePassItem* item, bool isGeted);
    void DiactivateLootItem();
    void UnclickItem();
    void OpenRevard();
    void SineAnimation();
    // The button's click.
    void OnMouseClick();

    bool IsReadyToGet() const { return _isOpen && !IsGeted; }
    bool IsOpen() const { return _isOpen; }
    ::Tolvern::BattlePassItem* BattlePassItem() const { return _battlePassItem; }
    const ::Tolvern::BattlePassRevardSO* BattlePassRevardSO() const;
    const engine::Sprite* BackSprite() const { return _backSprite.get(); }

private:
    void SetBack(int index);

    ::Tolvern::BattlePassItem* _battlePassItem = nullptr;
    std::shared_ptr<engine::Sprite> _backSprite;
    float _sinTime = 0;
    // Set by OpenRevard and kept after the claim, which is why readiness also checks IsGeted.
    bool _isOpen = false;
};

class SliderSeparator : public engine::Behaviour {
public:
    engine::Image* _separatorImage = nullptr;
    engine::Text* _leagueScore = nullptr;

    void Init(const BattlePassItem* item);
    void SetLeagueScore(int n);
    void DisableSeparator();
};

class LeagueView : public engine::Behaviour {
public:
    engine::Image* _leagueImage = nullptr;
    engine::Text* _leagueNum = nullptr;
    std::shared_ptr<engine::Sprite> _sprite;

    void Init(const BattlePassItem* item);
};

class BattlePassView : public engine::Behaviour {
public:
    // --- scene values
    engine::GameObject* _finalEndlessItem = nullptr;
    // The width of one item's segment. Spacing, fill, marker and content size are all derived from
    // it, so changing it after Init puts new positions out of step with the placed buttons.
    float _widthPartRect = 240;
    engine::RectTransform* _cupPlayerPanel = nullptr;
    engine::Text* _playerCupText = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::RectTransform* _bar = nullptr;
    // The segment now growing; AddItemToGoldenPanel replaces it with a fresh one of width 0.
    engine::RectTransform* _fill = nullptr;
    engine::Template _fillInstance;
    // The first hero-way tutorial's step takes item 0's button.
    engine::GameObject* _firstItemForTutorial = nullptr;
    HeroWayFirstLootboxTutorial* _heroWayFirstLootboxTutorial = nullptr;

    float BarXPosition() const;
    float WidthPartRect() const { return _widthPartRect; }
    const std::vector<ItemView*>& GoldenItemPanel() const { return _goldenItemPanel; }
    BattlePassItem* ActiveItem() const { return _activeBattlePassItem; }
    void SetActiveItem(BattlePassItem* item) { _activeBattlePassItem = item; }

    void SetContentSize(int n);
    void Init(const std::vector<BattlePassItem*>& items, const std::vector<LeagueComponentView>& leagues, int maxLevels);
    void Fill();
    void AddItemToGoldenPanel(ItemView* view, int level);
    void RemoveItemFromGoldenPanel(ItemView* view);
    void SetFillbar(BattlePassItem* item, int cups);
    void PlayerCupTextChange(int n);
    static float FromCupsToRectPercent(float cups, float previous, float next);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceMarker(int level);
    void SetCupText(int cups);

    BattlePassItem* _activeBattlePassItem = nullptr;
    // Views in the order they were queued. A view may appear more than once, and it must be
    // removed before it is destroyed, because Update calls each entry without a check.
    std::vector<ItemView*> _goldenItemPanel;
    // The width of the active item's filled part, used as the marker's offset within its segment.
    float _targetX = 0;
    // The marker's x in the scene, read in Awake before anything moves it; later positions are
    // offsets from it.
    float _cupTargetStartPosition = 0;
    // Replaced by Init. Levels below it are regular items that get a new fill segment after them.
    int _maxLevels = 84;
    int _shownCups = -1;
    // Set by Init and read by Start to decide whether the panel is hidden.
    bool _initialised = false;
};

}  // namespace Tolvern
