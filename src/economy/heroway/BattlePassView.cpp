/*
 * Builds the track from the items and keeps its buttons, fill, cup marker and cup text in step
 * with them. Init links each regular item to a new button and separator and gives the endless item
 * its scene button. The active item, set from outside, then drives Fill and the growth of new fill
 * segments. Fill and SetFillbar store the fill width in _targetX before PlaceMarker reads it. A
 * click changes the button's own state first and then reaches listeners through OnBuy, while
 * Update pulses the views queued in the golden panel.
 */
#include "economy/heroway/BattlePassView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Game.h"
#include "economy/heroway/BattlePassItem.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/tutorial/MenuTutorials.h"
#include "saves/Save.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {

namespace {

// The localisation key in front of a reward's label; "" for rewards labelled by their amount.
const char* KeyPrefix(RevardType type) {
    switch (type) {
        case RevardType::LOOTBOX: return "lootbox";
        case RevardType::LOOTBOX_CLOTH: return "shop.skinbox_lot";
        case RevardType::CARDS: return "trophy_road.reward_in_cards";
        case RevardType::GUN: return "weapon_card.weapon_name_";
        default: return "";
    }
}

// "Grenade Gun" becomes "grenade_gun". The cast to unsigned char is needed because std::tolower is
// undefined for negative char values.
std::string AsKeyPart(const std::string& name) {
    std::string s = name;
    for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// UI objects are moved by their anchored position, others by their local position; a null object
// is skipped, so callers can pass a button or separator that was not created.
void Place(engine::GameObject* go, float x, float y) {
    if (!go) return;
    if (auto* rect = go->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {x, y};
    else
        go->transform()->SetLocalPosition({x, y, 0});
}

float X(const engine::RectTransform* rect) { return rect ? rect->anchoredPosition.x : 0; }

}  // namespace

// --- ItemView

const BattlePassRevardSO* ItemView::BattlePassRevardSO() const {
    return _battlePassItem ? _battlePassItem->_battlePassRevardSO : nullptr;
}

// The index must be 0 to 2, as it is not checked. The sprite is remembered even when there is no
// panel image to show it.
void ItemView::SetBack(int index) {
    _backSprite = _sprites[index];
    if (_backPanelImage) _backPanelImage->sprite = _backSprite;
}

// Links item and view both ways, so code that holds only the item can reach its button. A reward
// without a key prefix is labelled in _infoText by amount and InfoText; the others go through
// _infoTextStatic.
void ItemView::Init(::Tolvern::BattlePassItem* item, bool isGeted) {
    _battlePassItem = item;
    if (item) item->View = this;
    const ::Tolvern::BattlePassRevardSO* revard = BattlePassRevardSO();
    if (revard) {
        if (_icon) _icon->sprite = revard->Sprite;
        const std::string prefix = KeyPrefix(revard->RevardType);
        const std::string amount = std::to_string(item->_itemsCountToAdd);
        if (prefix.empty()) {
            if (_infoText) _infoText->SetText(amount + " " + revard->InfoText);
        } else if (_infoTextStatic) {
            // A gun's key is completed by its own name, taken from InfoText. The key and the card
            // amount are both set before the refresh below.
            _infoTextStatic->ChangeKey(prefix + (revard->RevardType == RevardType::GUN ? AsKeyPart(revard->InfoText) : ""));
            if (revard->RevardType == RevardType::CARDS) _infoTextStatic->_nValue = amount + " ";
            _infoTextStatic->RefreshSetTextAndFont();
        }
    }
    if (isGeted) DiactivateLootItem();
}

void ItemView::DiactivateLootItem() {
    IsGeted = true;
    SetBack(1);
    if (_button) _button->interactable = false;
    if (_checker) _checker->SetActive(true);
}

// Clears IsGeted, unlike DiactivateLootItem, so that a later OpenRevard can turn the button golden
// again for the next refill.
void ItemView::UnclickItem() {
    IsGeted = false;
    SetBack(0);
    if (_button) _button->interactable = false;
}

void ItemView::OpenRevard() {
    if (IsGeted) return;
    _isOpen = true;
    if (_button) _button->interactable = true;
    SetBack(2);
}

void ItemView::SineAnimation() {
    if (!_isOpen || IsGeted) return;
    _sinTime += engine::Time::deltaTime() * 3;
    // The scale swings between 0.98 and 1.02. The phase runs at three times deltaTime and a sine
    // period spans 2, so one pulse lasts 2/3 of a time unit.
    const float s = 1 + 0.02f * std::sin(engine::Mathf::PI * _sinTime);
    transform()->SetLocalScale({s, s, s});
}

void ItemView::OnMouseClick() {
    if (!_isOpen || IsGeted) return;
    if (!_setLikeNonDisabled) {
        // Set before OnBuy is raised, so a second click on a regular item returns at the top and
        // cannot claim it twice.
        IsGeted = true;
    } else if (auto* endless = dynamic_cast<EndlessBattlePassItem*>(_battlePassItem)) {
        // The count still includes the refill being claimed. With 2 waiting, the first click
        // leaves the button golden; the second finds 1 and resets it.
        if (endless->CountToOpen == 1) UnclickItem();
    }
    if (Game::Analytics && _battlePassItem) {
        Game::Analytics->HeroWayItemGetterEvent(std::to_string(_battlePassItem->Level));
        Game::Analytics->HeroWayConversionEvent("hero_way_item_card_click");
    }
    OnBuy.Raise(this);
}

// --- separators and leagues

void SliderSeparator::Init(const BattlePassItem* item) {
    if (item) SetLeagueScore(item->_cupToOpen);
}

void SliderSeparator::SetLeagueScore(int n) {
    if (_leagueScore) _leagueScore->SetText(std::to_string(n));
}

void SliderSeparator::DisableSeparator() {
    if (_separatorImage) _separatorImage->gameObject()->SetActive(false);
}

void LeagueView::Init(const BattlePassItem* item) {
    // An item without a league leaves the view as it was.
    if (!item || !item->_leagueComponentView) return;
    _sprite = item->_leagueComponentView->LeagueSprite;
    if (_leagueImage) _leagueImage->sprite = _sprite;
    if (_leagueNum) _leagueNum->SetText(item->_leagueComponentView->Name);
}

// --- BattlePassView

void BattlePassView::Awake() { _cupTargetStartPosition = X(_cupPlayerPanel); }

void BattlePassView::Start() {
    // The panel starts hidden. A view that first starts when the player opens the panel (its
    // track already loaded and the panel hidden by then) leaves it open.
    if (_initialised) return;
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

float BattlePassView::BarXPosition() const { return X(_bar); }

void BattlePassView::SetContentSize(int n) {
    // The width is added to the current size, so a second call widens the content again. For n =
    // 85 and a part width of 240 it adds 82 * 240 = 19680.
    if (_content) _content->sizeDelta.x += _widthPartRect * static_cast<float>(n - 3);
}

void BattlePassView::Init(const std::vector<BattlePassItem*>& items, const std::vector<LeagueComponentView>& leagues,
                          int maxLevels) {
    _maxLevels = maxLevels;
    _initialised = true;
    _goldenItemPanel.clear();
    _goldenItemPanel.reserve(items.size() * 2);
    float x = BarXPosition();
    const float barY = _bar ? _bar->anchoredPosition.y : 0;
    engine::Transform* under = _content ? _content->transform() : transform();
    std::vector<int> claimed;
    if (const auto& stored = Saves::Save::_BattlePass::SaveBattlePassStruct) claimed = stored->OpenItemsIndex;
    auto leagueOf = [&](const BattlePassItem* item) {
        // Items keep this pointer into the caller's vector, so the vector must outlive them and
        // must not be reallocated. A league index past its end gives null.
        return item->_league < static_cast<int>(leagues.size()) ? &leagues[item->_league] : nullptr;
    };
    int cupStart = 0;
    // Items before this index are regular. With 85 items and maxLevels 84, the item at index 84 is
    // handled as the endless one after the loop, and item 83 still gets it as its successor.
    const int regular = std::min<int>(maxLevels, static_cast<int>(items.size()));
    for (int i = 0; i < regular; ++i) {
        BattlePassItem* item = items[i];
        const BattlePassRevardSO* revard = item->_battlePassRevardSO;
        engine::GameObject* button = revard && revard->ItemUIPanel ? engine::Instantiate(revard->ItemUIPanel, under) : nullptr;
        engine::GameObject* separator = item->_separatorPrefab ? engine::Instantiate(item->_separatorPrefab, under) : nullptr;
        item->Init(i, cupStart, cupStart + item->_cupToOpen, leagueOf(item), button, separator,
                   i + 1 < static_cast<int>(items.size()) ? items[i + 1] : nullptr);
        // Hidden until culling shows the ones near the viewport.
        if (button) button->SetActive(false);
        if (separator) separator->SetActive(false);
        if (i == 0) {
            _firstItemForTutorial = button;
            if (_heroWayFirstLootboxTutorial) _heroWayFirstLootboxTutorial->Init(button);
        }
        if (separator)
            if (auto* label = separator->GetComponent<SliderSeparator>()) {
                label->Init(item);
                // Replaces the item's own need, written by Init just above, with the running
                // total: item 1 needs 10 cups after 10 earlier ones, so its separator reads 20.
                label->SetLeagueScore(cupStart + item->_cupToOpen);
            }
        if (ItemView* view = button ? button->GetComponent<ItemView>() : nullptr)
            view->Init(item, std::find(claimed.begin(), claimed.end(), i) != claimed.end());
        // Advanced before placing, so item i stands at the end of its segment: item 0 is one part
        // width right of the bar's x.
        x += _widthPartRect;
        Place(separator, x, barY);
        Place(button, x, barY + 60);
        cupStart += item->_cupToOpen;
    }
    if (static_cast<int>(items.size()) > regular) {
        BattlePassItem* endless = items[regular];
        // CupFinish is the size of one refill here, not a position on the track as for regular
        // items. The view is then set up as not received, because this item can be claimed again
        // and again.
        endless->Init(regular, cupStart, endless->_cupToOpen, leagueOf(endless), _finalEndlessItem, nullptr, nullptr);
        if (ItemView* view = _finalEndlessItem ? _finalEndlessItem->GetComponent<ItemView>() : nullptr)
            view->Init(endless, false);
    }
}

void BattlePassView::SetCupText(int cups) {
    // Skips setting the text when the number is unchanged; _shownCups starts at -1, so a first 0
    // is still written.
    if (!_playerCupText || cups == _shownCups) return;
    _shownCups = cups;
    _playerCupText->SetText(std::to_string(cups));
}

// Needs _targetX set first. Half of item 1 gives 120 + 240 plus the marker's start position.
void BattlePassView::PlaceMarker(int level) {
    if (_cupPlayerPanel)
        _cupPlayerPanel->anchoredPosition.x = _targetX + _cupTargetStartPosition + _widthPartRect * static_cast<float>(level);
}

void BattlePassView::Fill() {
    BattlePassItem* item = _activeBattlePassItem;
    if (!item) return;
    const int left = item->_cupToOpen - item->_cupInto;
    // A full item is handled before the division, so a threshold of 0 does not divide by zero.
    const float part = left <= 0 ? 1.0f
                       : item->_cupInto > 0 ? static_cast<float>(item->_cupInto) / static_cast<float>(item->_cupToOpen)
                                            : 0.0f;
    const float width = _widthPartRect * part;
    if (_fill) _fill->sizeDelta.x = width;
    _targetX = width;
    // The static cast relies on IsEndless being true only for EndlessBattlePassItem.
    auto* endless = item->IsEndless() ? static_cast<EndlessBattlePassItem*>(item) : nullptr;
    SetCupText(item->CupStart + (endless ? endless->CupIntoToRender : item->_cupInto));
    PlaceMarker(item->Level);
}

// Call it while the filled item is still the active one: the new segment goes one position after
// it, and its separator is hidden. With item 0 active, the segment starts at 240 in the bar. A
// level of _maxLevels or more adds no segment.
void BattlePassView::AddItemToGoldenPanel(ItemView* view, int level) {
    if (level < _maxLevels && _activeBattlePassItem) {
        if (_fillInstance && _bar) {
            if (engine::GameObject* segment = engine::Instantiate(_fillInstance, _bar->transform())) {
                Place(segment, _widthPartRect * static_cast<float>(_activeBattlePassItem->Level + 1), 0);
                // From here on Fill and SetFillbar resize the new segment; the earlier one keeps
                // its last width.
                _fill = segment->GetComponent<engine::RectTransform>();
                if (_fill) _fill->sizeDelta.x = 0;
            }
        }
        if (engine::GameObject* separator = _activeBattlePassItem->SeparatorOnScene)
            if (auto* s = separator->GetComponent<SliderSeparator>()) s->DisableSeparator();
    }
    if (view && !view->IsGeted) _goldenItemPanel.push_back(view);
}

void BattlePassView::RemoveItemFromGoldenPanel(ItemView* view) {
    auto it = std::find(_goldenItemPanel.begin(), _goldenItemPanel.end(), view);
    // Removes one entry only, so a view queued several times stays in for its remaining claims.
    if (it != _goldenItemPanel.end()) _goldenItemPanel.erase(it);
}

// The bar's width and the marker's level come from the given item, but the marker's offset and the
// text follow the active item. The cups argument is shown only when the active item is regular.
void BattlePassView::SetFillbar(BattlePassItem* item, int cups) {
    if (!item) return;
    BattlePassItem* active = _activeBattlePassItem ? _activeBattlePassItem : item;
    const int left = active->_cupToOpen - active->_cupInto;
    _targetX = _widthPartRect * (left <= 0 ? 1.0f
                                 : active->_cupInto > 0
                                     ? static_cast<float>(active->_cupInto) / static_cast<float>(active->_cupToOpen)
                                     : 0.0f);
    if (_fill) _fill->sizeDelta.x = _widthPartRect * item->CupFillPercent();
    PlaceMarker(item->Level);
    if (active->IsEndless())
        SetCupText(active->CupStart + static_cast<EndlessBattlePassItem*>(active)->CupIntoToRender);
    else
        SetCupText(cups);
}

void BattlePassView::PlayerCupTextChange(int n) { SetCupText(n); }

float BattlePassView::FromCupsToRectPercent(float cups, float previous, float next) {
    // With 5 cups between 10 and 20 the result is 5 / 10 = 0.5. Reaching the distance gives 1,
    // which also keeps equal bounds with 0 cups from dividing by zero.
    return next - previous - cups <= 0 ? 1.0f : cups / (next - previous);
}

void BattlePassView::Update() {
    for (size_t i = 0; i < _goldenItemPanel.size(); ++i) {
        // Each SineAnimation call advances the view's phase, so a view queued twice would pulse
        // twice as fast. The loop ends here instead of skipping, so entries after a repeat are not
        // animated.
        if (i > 0 && _goldenItemPanel[i] == _goldenItemPanel[i - 1]) break;
        _goldenItemPanel[i]->SineAnimation();
    }
}

}  // namespace Tolvern
