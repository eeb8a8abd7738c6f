/*
 * Declares the three layers of the chooser. Card holds one gun's widgets and animation state and
 * reports clicks through an event; GridPanelFiller creates the cards, listens to them and
 * remembers a single choice; CardPanel ties that choice to the reward item being claimed. Widget
 * pointers may be left null, as the code tests them before use.
 */
#pragma once
// The gun-card chooser of the hero way's "Cards" reward: a grid with one card per gun loot; the
// player picks an open gun and confirms, and the item's cards go to that gun.
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class BattlePass;
class ItemView;
class LootSO;
class RevardPanel;
class SoundHolder;

namespace BattlePassSpace {

class Card : public engine::Behaviour {
public:
    // Bar width at full fill, in the units of the bar's right offset.
    static constexpr float kBarWidth = 123;

    SoundHolder* _soundHolder = nullptr;  // the selected card's sound
    engine::Image* _backPanel = nullptr;
    engine::Image* _itemImage = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Text* _cardText = nullptr;
    engine::Text* _cardLevel = nullptr;
    engine::RectTransform* _shinePanel = nullptr;
    engine::GameObject* _fill = nullptr;
    engine::Text* _cardsCount_T = nullptr;
    engine::RectTransform* _fillImage = nullptr;
    // Animated from the current share towards the share after the reward is added.
    engine::RectTransform* _fillImagePreview = nullptr;
    engine::Image* _fillColor = nullptr;
    engine::Color _yellowFillSprite{1, 0.8f, 0, 1};
    engine::Color _greenFillSprite{0, 0.8f, 0, 1};
    // Animation time per second: at 2, _time runs from 0 to 1 in half a second.
    float _speed = 2;
    // Half sine waves per pick animation; 2 makes the card grow and shrink through one full wave.
    float _frequency = 2;
    // Scales the argument of the logarithm that damps the swing; 1 makes the damping reach zero
    // exactly at the end.
    float _offset = 1;
    float _amplitude = 0.1f;

    LootSO* Loot = nullptr;
    // Written by GridPanelFiller::SetCardInfo before the card can be picked; OnClick shows it as
    // "+N" and previews it.
    int _cardsToAdd = 0;
    // Set only by SetOpenLook and SetClosedLook; it decides both clickability and sort order.
    bool IsOpenView = false;
    engine::Event<Card*> OnClickAction;

    void SetCardInfo(LootSO* loot);
    void SetCardInfoWithoutFilling(LootSO* loot);
    void FillPanel(LootSO* loot, int add);
    void SetOpenLook();
    void SetClosedLook();
    void OnClick();
    void OnUnselectedClick();
    bool IsSelected() const { return _isSelected; }
    bool IsSelecting() const { return _isSelectedAnimation; }

    static void FillAmount(engine::RectTransform* bar, float v);
    static float GetFillAmount(const engine::RectTransform* bar);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _defaultCardSize{1, 1, 1};
    float _previewFillStart = 0;
    float _previewFillFinish = 0;
    float _randomRotateAmplitude = 0;
    // Shared by all the phases below, so whatever starts a phase must reset it to 0.
    float _time = 0;
    // At most one of these three flags is true at a time; all false means the card is at rest and
    // Update changes nothing.
    bool _isSelectedAnimation = false;
    bool _isUnSelectedAnimation = false;
    bool _isSelected = false;
};

}  // namespace BattlePassSpace

class GridPanelFiller : public engine::Behaviour {
public:
    engine::Template _card;
    RevardPanel* _revardPanel = nullptr;
    std::vector<LootSO*> _lootContainer;  // the gun loots offered
    engine::Button* _buttonAccept = nullptr;
    engine::Text* _acceptButtonText = nullptr;
    engine::GridLayoutGroup* _customGridLayoutGroup = nullptr;
    engine::RectTransform* _gridRect = nullptr;

    // Null while no card is chosen.
    LootSO* SelectedLootSO() const;
    const std::vector<BattlePassSpace::Card*>& Cards() const { return _cardsList; }
    BattlePassSpace::Card* SelectedCard() const { return _selectedCard; }

    void SetCardInfo(int cards);
    void SortForOpenCard();
    void OnCardClick(BattlePassSpace::Card* card);
    void UnclickButtons();
    void ShowCardOnRevardPanel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Starts in _lootContainer order and is regrouped by SortForOpenCard, so an index here doesn't
    // match the container.
    std::vector<BattlePassSpace::Card*> _cardsList;
    BattlePassSpace::Card* _selectedCard = nullptr;
};

class CardPanel : public engine::Behaviour {
public:
    SoundHolder* _soundHolder = nullptr;  // the opening click
    GridPanelFiller* _gridPanelFiller = nullptr;
    engine::Text* _cardsNumberText = nullptr;
    engine::GameObject* _walletPanelToDisabling = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    void OpenCardPanel(BattlePass* battlePass, ItemView* itemView);
    // The accept button: only after a card is chosen.
    void OnCloseClick();
    // The stored item doubles as the open flag, so opening with a null item view reads as closed.
    bool IsOpen() const { return _itemView != nullptr; }

private:
    ItemView* _itemView = nullptr;
    BattlePass* _battlePass = nullptr;
    int _cardsToAdd = 0;
};

}  // namespace Tolvern
