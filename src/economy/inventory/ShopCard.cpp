/*
 * Draws one loot on a card and tracks whether that card is selected. SetLootInfo binds a loot and,
 * for card-based loot, goes on to RefreshView, while SetSecretSide binds it and draws the locked
 * side whatever the loot's own state. OpenView and ClosedView hold the colours and visibility of
 * the two sides and are shared by the refresh and selection paths. The grid is told of each
 * selection, and motion is left to the ShopCardAnimation found in Awake.
 */
#include "economy/inventory/ShopCard.h"

#include <algorithm>
#include <string>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/ShopCardAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {

namespace {
const engine::Color kLockedName{0.71f, 0.74f, 0.76f, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void Tint(engine::Image* image, engine::Color color) {
    if (image) image->color = color;
}
void NameColour(DynamicTextEvent* name, engine::Color color) {
    if (name && name->Label()) name->Label()->color = color;
}
}  // namespace

void ShopCard::Awake() {
    _shopCardAnimation = gameObject()->GetComponent<ShopCardAnimation>();
}

void ShopCard::Start() {
    // The values are local, so the card sits at its parent's origin with no scale or rotation of
    // its own.
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalRotation(engine::Quaternion::identity);
}

void ShopCard::Init(CardGrid* grid, LootInfoPanelView* panel) {
    _cardGrid = grid;
    _infoPanel = panel;
}

// Inside the class this method's name hides the type GunSO, hence the qualified name in the cast.
// The result is null without a loot or when the loot carries something other than a gun.
GunSO* ShopCard::GunSO() const {
    return _lootInfo ? dynamic_cast<::Tolvern::GunSO*>(_lootInfo->Loot()) : nullptr;
}

bool ShopCard::IsExactCardLoot() const {
    // Matches MultiplyLootSO itself and not classes derived from it; RefreshView relies on this
    // for its static_cast.
    return _lootInfo && typeid(*_lootInfo) == typeid(MultiplyLootSO);
}

void ShopCard::SetLootInfo(LootSO* loot) {
    _lootInfo = loot;
    if (!loot) return;
    if (_itemImage) _itemImage->sprite = loot->ItemSprite();
    if (_backGroundPanel) _backGroundPanel->sprite = loot->RarnessSprite();
    if (IsExactCardLoot()) {
        RefreshView();
        return;
    }
    // Other loot types have no card count to show, so the progress panel and the arrow are
    // switched off.
    SetActive(_progressPanel, false);
    if (_shopCardAnimation) _shopCardAnimation->_arrowAnimator.StopAnimation();
}

void ShopCard::SetSecretSide(LootSO* loot) {
    _lootInfo = loot;
    if (!loot) return;
    if (_itemImage) _itemImage->sprite = loot->ItemSprite();
    if (_backGroundPanel) _backGroundPanel->sprite = loot->RarnessSprite();
    SetActive(_progressPanel, false);
    FilAmmount(_progressSlide, 0);
    ClosedView();
    if (_name_T) _name_T->SetTextAndFont(loot->Name());
    if (_level_T) _level_T->SetText("");
    if (_progressText) _progressText->SetText("LOCKED");
}

void ShopCard::RefreshView() {
    if (!_lootInfo) return;
    if (_name_T) _name_T->SetTextAndFont(_lootInfo->Name());
    // Writes the level label, so that its format lives in one place.
    OnLocalizationChange(FontLocalization::CurrentLocale);
    if (IsExactCardLoot()) {
        auto* cards = static_cast<MultiplyLootSO*>(_lootInfo);
        const bool canUpgrade = cards->IsCanUpgrade();
        SetActive(_progressPanel, cards->IsOpen());
        const int need = cards->NeedToOpenItem();
        // A need of zero would divide by zero and is shown as a full bar instead. With 3 cards of
        // 10 the fill is 0.3; a surplus is clamped in FillRightOffset.
        FilAmmount(_progressSlide, need > 0 ? static_cast<float>(cards->PlayerHaveCards()) / need : 1.0f);
        engine::Image* fill = _progressSlideImage;
        if (!fill && _progressSlide) fill = _progressSlide->gameObject()->GetComponent<engine::Image>();
        Tint(fill, canUpgrade ? _greenSlide : _yellowSlide);
        if (_progressText)
            _progressText->SetText(std::to_string(cards->PlayerHaveCards()) + " / " + std::to_string(need));
        if (_shopCardAnimation) _shopCardAnimation->ArrowSetActive(canUpgrade);
    }
    SetActive(_newIndicator, _lootInfo->IsNewIndicatorInShop());
    SetActive(_closedPanel, !_lootInfo->IsOpen());
    // Only the open side is redrawn here. For a locked loot this method just shows the closed
    // panel, and the grey colours come from ClosedView.
    if (_lootInfo->IsOpen()) OpenView();
    if (_isSelected) {
        SetActive(_selectedBackgroundPanel, true);
        SetActive(_upperShine, true);
    }
}

void ShopCard::OnLocalizationChange(Locale locale) {
    if (!_level_T || !_lootInfo) return;
    // Levels are stored from 0 and shown from 1.
    _level_T->SetText(LocalizationHelper::GetLocalizatedString(locale, LVLLocalizationKeyName, "") + " " +
                      std::to_string(_lootInfo->Level() + 1));
    LocalizationHelper::FontMaterialChanged(locale, _level_T);
}

float ShopCard::FillRightOffset(float value) {
    return -(1.8f + 152.0f * (1.0f - std::clamp(value, 0.0f, 1.0f)));
}

void ShopCard::FilAmmount(engine::RectTransform* fill, float value) {
    if (!fill) return;
    // Moves the right edge only: the left edge and the vertical offsets stay where they are.
    const float delta = FillRightOffset(value) - fill->offsetMax().x;
    fill->sizeDelta.x += delta;
    // Widening a rect spreads it around its pivot, so the position shifts by the pivot's share to
    // hold the left edge. With pivot 0.5, going from full to half gives a delta of -76: the width
    // drops by 76 and the position moves by -38.
    fill->anchoredPosition.x += delta * fill->pivot.x;
}

void ShopCard::ClosedView() {
    NameColour(_name_T, kLockedName);
    Tint(_itemImage, kGrey);
    Tint(_backGroundPanel, kGrey);
    Tint(_shine, kGrey);
    SetActive(_closedPanel, true);
    if (_level_T) _level_T->gameObject()->SetActive(false);
    SetActive(_upperShine, false);
    // Hero way guns override the place set on the card before its label is written.
    if (IsHeroWayGun(GunSO())) _findInPlace = OpenPlace::HeroWay;
    if (_openPlaceText) _openPlaceText->SetTextAndFont(std::string(engine::Enum::ToString(_findInPlace)));
}

void ShopCard::OpenView() {
    NameColour(_name_T, engine::Color::white);
    Tint(_itemImage, engine::Color::white);
    Tint(_backGroundPanel, engine::Color::white);
    Tint(_shine, engine::Color::white);
    SetActive(_closedPanel, false);
    if (_level_T) _level_T->gameObject()->SetActive(true);
    SetActive(_upperShine, true);
}

void ShopCard::OnSelect(bool isSound) {
    if (isSound && _cardGrid) _cardGrid->OnOpenInfoGunPanel();
    // Comes before the early return, so the grid also hears of a click on a card that is already
    // selected.
    if (_cardGrid) _cardGrid->OnCardSelected(this);
    if (_isSelected) return;
    SetActive(_selectedBackgroundPanel, true);
    // A locked card gets the highlight but never sets _isSelected, so each further click on it
    // runs this branch again.
    if (!_lootInfo || !_lootInfo->IsOpen()) {
        ClosedView();
        return;
    }
    // Runs before the indicator is read below, so that any change the click makes to it shows at
    // once.
    _lootInfo->OnClick();
    if (_shopCardAnimation) _shopCardAnimation->SelectAnimaiton();
    SetActive(_newIndicator, _lootInfo->IsNewIndicatorInShop());
    OpenView();
    _isSelected = true;
}

void ShopCard::OnUnselect() {
    // Undoes the visible parts of a selection. It does not check _isSelected, because a locked
    // card can be highlighted without that flag.
    transform()->SetLocalRotation(engine::Quaternion::identity);
    SetActive(_upperShine, false);
    _isSelected = false;
    if (_shopCardAnimation) _shopCardAnimation->Unselect();
    SetActive(_selectedBackgroundPanel, false);
}

void ShopCard::OnEquip() {
    // The equipped mark is independent of selection, and neither OnSelect nor OnUnselect changes
    // it.
    SetActive(_selectedToggleImage, true);
}

void ShopCard::OnUnequip() {
    SetActive(_selectedToggleImage, false);
}

}  // namespace Tolvern
