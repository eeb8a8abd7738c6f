/*
 * Runs the gun-card chooser: CardPanel opens it for a reward item, GridPanelFiller keeps the cards
 * and the current choice, and each Card draws and animates itself. On opening, the reward's count
 * goes down to the grid and on to the cards, then open guns are sorted to the front. A click goes
 * the other way: the Card raises OnClickAction, the grid records it, frees the previous card and
 * enables the accept button. Accepting reads the chosen loot back from the grid and credits it
 * with the stored count.
 */
#include "economy/heroway/CardPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Tween/TTween.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassItem.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/RectOffsets.h"
#include "economy/heroway/RevardPanel.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

namespace BattlePassSpace {

namespace {
const engine::Color kLockedName{0.71f, 0.74f, 0.76f, 1};
const engine::Color kLockedGrey{0.5f, 0.5f, 0.5f, 1};

// Null for a null loot or one that isn't a MultiplyLootSO, so callers must test the result.
MultiplyLootSO* Collecting(LootSO* loot) { return dynamic_cast<MultiplyLootSO*>(loot); }
}  // namespace

// The resting scale is read once, before any animation changes it; every later swing is added to
// this value and ends on it.
void Card::Awake() { _defaultCardSize = transform()->localScale(); }

// Turns a share into a right offset: 0 gives -124, 0.5 gives -62.5, and 1 or more gives -1, since
// surplus cards can't push the bar past its full width.
void Card::FillAmount(engine::RectTransform* bar, float v) {
    SetRightOffset(bar, v < 0 ? -124.0f : -((1 - std::min(v, 1.0f)) * kBarWidth + 1));
}

float Card::GetFillAmount(const engine::RectTransform* bar) { return RightOffset(bar) / kBarWidth; }

void Card::SetCardInfo(LootSO* loot) {
    Loot = loot;
    if (_cardLevel && loot)
        _cardLevel->SetText(LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale, "anywindow.lvl", "") +
                            " " + std::to_string(loot->Level() + 1));
    if (_nameText && loot && loot->_loot)
        _nameText->SetText(LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale,
                                                                    loot->_loot->LocalizationKeyName(), ""));
    if (_itemImage && loot && loot->_loot) _itemImage->sprite = loot->_loot->ItemImage;
    FillPanel(loot, 0);
    FillAmount(_fillImagePreview, 0);
    if (_cardText) _cardText->SetText("");
}

// For closed guns: level, count and bars keep their old content, because SetClosedLook hides the
// level and the fill object anyway.
void Card::SetCardInfoWithoutFilling(LootSO* loot) {
    Loot = loot;
    if (_nameText && loot && loot->_loot)
        _nameText->SetText(LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale,
                                                                    loot->_loot->LocalizationKeyName(), ""));
    if (_itemImage && loot && loot->_loot) _itemImage->sprite = loot->_loot->ItemImage;
    if (_cardText) _cardText->SetText("");
}

// Redraws the count and main bar and sets the range the preview bar animates over. With 3 cards
// held, 10 needed and add 4, the text reads "(7) / 10", the main bar stands at 0.3 and the
// preview's finish is 0.7; with add 0 the text is "3 / 10". A loot that doesn't collect cards
// leaves the card unchanged.
void Card::FillPanel(LootSO* loot, int add) {
    MultiplyLootSO* cards = Collecting(loot);
    if (!cards) return;
    const int have = cards->PlayerHaveCards();
    // At least 1, so the divisions below can't be by zero.
    const int need = std::max(1, cards->NeedToOpenItem());
    if (_cardsCount_T)
        _cardsCount_T->SetText(add <= 0 ? std::to_string(have) + " / " + std::to_string(need)
                                        : "(" + std::to_string(have + add) + ") / " + std::to_string(need));
    const float now = static_cast<float>(have) / static_cast<float>(need);
    FillAmount(_fillImage, now);
    _previewFillStart = GetFillAmount(_fillImagePreview) * -1 <= 0 ? now : now;
    _previewFillFinish = static_cast<float>(have + add) / static_cast<float>(need);
    // The colour follows the cards already held, not the preview: it turns green only when the
    // held count alone reaches the need.
    if (_fillColor) _fillColor->color = now >= 1 ? _greenFillSprite : _yellowFillSprite;
}

void Card::SetOpenLook() {
    IsOpenView = true;
    if (_nameText) _nameText->color = engine::Color::white;
    if (_backPanel) _backPanel->color = engine::Color::white;
    if (_itemImage) _itemImage->color = engine::Color::white;
    if (_fill) _fill->SetActive(true);
    if (_cardLevel) _cardLevel->gameObject()->SetActive(true);
}

// Clearing IsOpenView also makes OnClick ignore the card and lets SortForOpenCard move it behind
// the open ones.
void Card::SetClosedLook() {
    IsOpenView = false;
    if (_nameText) _nameText->color = kLockedName;
    if (_backPanel) _backPanel->color = kLockedGrey;
    if (_itemImage) _itemImage->color = kLockedGrey;
    if (_fill) _fill->SetActive(false);
    if (_cardLevel) _cardLevel->gameObject()->SetActive(false);
}

void Card::OnClick() {
    // Locked cards and ones already picked or being picked ignore clicks, so a second click
    // neither restarts the animation nor cancels the choice. A card still playing its unselect
    // animation can be picked again.
    if (!IsOpenView || _isSelected || _isSelectedAnimation) return;
    _isSelectedAnimation = true;
    _isUnSelectedAnimation = false;
    _time = 0;
    if (_cardText) _cardText->SetText("+" + std::to_string(_cardsToAdd));
    // A fresh tilt strength for each pick, so cards don't all rock alike.
    _randomRotateAmplitude = engine::Random::Range(0.5f, 1.0f);
    FillPanel(Loot, _cardsToAdd);
    if (_shinePanel) _shinePanel->gameObject()->SetActive(true);
    // Raised after this card's own state is set; the grid's handler then unselects the card chosen
    // before.
    OnClickAction.Raise(this);
    if (_soundHolder) _soundHolder->PlayCardSelected();
}

// Returns the card to rest from any state, even in the middle of the pick animation, which is why
// scale and rotation are reset here rather than left to Update. UnclickButtons also calls it on
// cards that were never picked.
void Card::OnUnselectedClick() {
    _isSelected = false;
    _isSelectedAnimation = false;
    FillPanel(Loot, 0);
    _isUnSelectedAnimation = true;
    _time = 0;
    transform()->SetLocalScale(_defaultCardSize);
    transform()->SetLocalEulerAngles({0, 0, 0});
    if (_shinePanel) _shinePanel->gameObject()->SetActive(false);
    if (_cardText) _cardText->SetText("");
}

// Runs one of three phases per frame, all timed by _time: the pick animation, the unselect
// animation, or the idle pulse of a chosen card. With _speed 2 the pick takes half a second and
// the unselect a third.
void Card::Update() {
    const float dt = engine::Time::deltaTime();
    constexpr float pi = engine::Mathf::PI;
    if (_isSelectedAnimation) {
        _time += dt * _speed;
        // The logarithm makes the swing die out: with _offset 1 it reaches zero at _time 1. The
        // 1e-6 floor keeps the first frames away from log(0), which would turn the scale into NaN.
        const float grow = _amplitude * std::sin(_time * _frequency * pi) * std::log(std::max(_time * _time * _offset, 1e-6f));
        transform()->SetLocalScale(_defaultCardSize + engine::Vector3(grow, grow, grow));
        const float t2 = 1.4f * _time;
        transform()->SetLocalEulerAngles(
            {0, 0, _randomRotateAmplitude * std::sin(t2 * pi) * std::log(std::max(0.5f * t2 * t2, 1e-6f))});
        const float e = engine::Mathf::Clamp01(TavrinTween::TTween::OutCirc(std::min(_time, 1.0f)));
        FillAmount(_fillImagePreview, _previewFillStart + (_previewFillFinish - _previewFillStart) * e);
        // Sweeps the shine across the card, from -215 at e = 0 to 215 at e = 1.
        if (_shinePanel) _shinePanel->anchoredPosition.x = 430 * e - 215;
        if (_time >= 1) {
            _isSelectedAnimation = false;
            _isSelected = true;
            _time = 0;
            // The last frame usually overshoots 1, so scale and rotation are set exactly to rest
            // before the pulse takes over.
            transform()->SetLocalScale(_defaultCardSize);
            transform()->SetLocalEulerAngles({0, 0, 0});
        }
        return;
    }
    if (_isUnSelectedAnimation) {
        _time += dt * _speed * 1.5f;
        const float e = engine::Mathf::Clamp01(TavrinTween::TTween::OutCirc(std::min(_time, 1.0f)));
        FillAmount(_fillImagePreview, _previewFillFinish + (_previewFillStart - _previewFillFinish) * e);
        if (_time >= 1) _isUnSelectedAnimation = false;
        return;
    }
    if (_isSelected) {
        _time += dt * 0.8f;
        // Wraps instead of resetting, keeping the remainder so the sine runs on without a jump;
        // one pulse lasts 1.25 seconds.
        if (_time >= 1) _time -= 1;
        const float s = -0.0105f * std::sin(2 * pi * _time);
        transform()->SetLocalScale(_defaultCardSize + engine::Vector3(s, s, s));
    }
}

}  // namespace BattlePassSpace

// --- GridPanelFiller

void GridPanelFiller::Awake() {
    // Builds one card per loot, in container order. The cards must exist before OnEnable, which
    // subscribes only to those already in the list.
    for (LootSO* loot : _lootContainer) {
        engine::GameObject* go = engine::Instantiate(_card, transform());
        auto* card = go ? go->GetComponent<BattlePassSpace::Card>() : nullptr;
        if (!card) continue;
        if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->pivot = {0, 1};
        card->SetCardInfo(loot);
        _cardsList.push_back(card);
    }
}

void GridPanelFiller::OnEnable() {
    for (auto* card : _cardsList) card->OnClickAction.Add(this, &GridPanelFiller::OnCardClick);
    if (_customGridLayoutGroup) _customGridLayoutGroup->SetLayout();
}

void GridPanelFiller::OnDisable() {
    for (auto* card : _cardsList) card->OnClickAction.Remove(this, &GridPanelFiller::OnCardClick);
}

LootSO* GridPanelFiller::SelectedLootSO() const { return _selectedCard ? _selectedCard->Loot : nullptr; }

// Prepares the grid for a reward of this many cards: accept stays disabled until a card is
// clicked, and every card is redrawn as open or closed. Must run before SortForOpenCard, which
// reads the IsOpenView flags set here.
void GridPanelFiller::SetCardInfo(int cards) {
    if (_buttonAccept) _buttonAccept->interactable = false;
    if (_acceptButtonText) _acceptButtonText->color = {0.72f, 0.72f, 0.72f, 0.72f};
    int open = 0;
    for (auto* card : _cardsList) {
        card->_cardsToAdd = cards;
        // A card with no loot counts as closed.
        if (card->Loot && card->Loot->IsOpen()) {
            card->SetCardInfo(card->Loot);
            card->SetOpenLook();
            ++open;
        } else {
            card->SetCardInfoWithoutFilling(card->Loot);
            card->SetClosedLook();
        }
    }
    // Height for rows of three, counting open cards only; the integer division rounds up. One to
    // three open cards give 642, four give 872, seven give 1102.
    if (_gridRect) _gridRect->sizeDelta.y = static_cast<float>((open + 2) / 3 - 1) * 230 + 642;
}

void GridPanelFiller::SortForOpenCard() {
    // Stable, so open and closed cards each keep their earlier relative order. The sibling indices
    // then carry the list order over to the scene before the layout is redone.
    std::stable_partition(_cardsList.begin(), _cardsList.end(), [](auto* c) { return c->IsOpenView; });
    for (size_t i = 0; i < _cardsList.size(); ++i) _cardsList[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    if (_customGridLayoutGroup) _customGridLayoutGroup->SetLayout();
}

void GridPanelFiller::OnCardClick(BattlePassSpace::Card* card) {
    if (_buttonAccept) _buttonAccept->interactable = true;
    if (_acceptButtonText) _acceptButtonText->color = engine::Color::white;
    // The comparison keeps a card from being unselected by its own click.
    if (_selectedCard && _selectedCard != card) _selectedCard->OnUnselectedClick();
    _selectedCard = card;
}

void GridPanelFiller::UnclickButtons() {
    for (auto* card : _cardsList) card->OnUnselectedClick();
    _selectedCard = nullptr;
}

void GridPanelFiller::ShowCardOnRevardPanel() {
    if (_revardPanel && SelectedLootSO()) _revardPanel->OpenRevardPanel(SelectedLootSO());
}

// --- CardPanel

void CardPanel::OpenCardPanel(BattlePass* battlePass, ItemView* itemView) {
    // Showing and hiding switches the canvas and its raycaster together, so a hidden panel takes
    // no clicks.
    if (_canvas) _canvas->SetEnabled(true);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(true);
    if (_walletPanelToDisabling) _walletPanelToDisabling->SetActive(false);
    if (_soundHolder) _soundHolder->PlayButtonSound();
    _battlePass = battlePass;
    _itemView = itemView;
    BattlePassItem* item = itemView ? itemView->BattlePassItem() : nullptr;
    // Kept until accept, so the amount granted is the same one the cards previewed; without an
    // item it is 0.
    _cardsToAdd = item ? item->_itemsCountToAdd : 0;
    if (_cardsNumberText) _cardsNumberText->SetText(std::to_string(_cardsToAdd));
    if (_gridPanelFiller) {
        _gridPanelFiller->SetCardInfo(_cardsToAdd);
        _gridPanelFiller->SortForOpenCard();
    }
}

void CardPanel::OnCloseClick() {
    LootSO* loot = _gridPanelFiller ? _gridPanelFiller->SelectedLootSO() : nullptr;
    // With no gun chosen the panel stays open and nothing is claimed.
    if (!loot || !_itemView) return;
    // The claim and the cards it gives: one commit.
    engine::PlayerPrefsBatch claim;
    if (_battlePass) _battlePass->OnCardCliced(_itemView);
    loot->AddCards(_cardsToAdd);
    loot->ClearWhenClose();  // a grant outside a box: no opening's count to keep
    if (_canvas) _canvas->SetEnabled(false);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
    if (_walletPanelToDisabling) _walletPanelToDisabling->SetActive(true);
    // Marks the panel closed for IsOpen and makes a repeated accept return early, so one item
    // can't be granted twice.
    _itemView = nullptr;
}

}  // namespace Tolvern
