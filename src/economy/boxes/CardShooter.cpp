/*
 * Runs a reveal of prize cards over a dimmed overlay. SetLootsSO picks a layout object and hands
 * it the loots, ShootCards starts the flight, and Update asks the layout for its progress and
 * fades the overlay with it. Each first tap on a card reports to CardSelected, and once the count
 * reaches _maxCardsToOpen the closing buttons appear after a delay. A layout's flight progress
 * goes back to zero in its Clear and not in Init, so CardShooter::Clear has to run between
 * reveals, while the old layout is still selected.
 */
#include "economy/boxes/CardShooter.h"

#include <algorithm>
#include <cctype>

#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/boxes/BoxSceneProps.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/anim/Animation.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/QNSDKManager.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

namespace {

// Accepts null and calls SetActive only when the state really changes, so callers can repeat it
// freely.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) Show(c->gameObject(), on);
}
void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Ignores case, so "CoinLootSO" and "coinLootSO" both count; a null loot does not.
bool IsCoinLoot(const LootSO* loot) { return loot && Lower(loot->name) == "coinlootso"; }

// Sets the right edge of a rectangle to `right` from its anchors, keeping its left and vertical edges.
void SetRightOffset(engine::RectTransform* rect, float right) {
    if (!rect) return;
    engine::Vector2 min = rect->offsetMin();
    engine::Vector2 max = rect->offsetMax();
    max.x = right;
    // Both offsets are read before anything is written, since size and position together define
    // them. With min.x 3, right -145.5 and pivot 0.5, the width delta is -148.5 and the anchored x
    // is 3 - 74.25 = -71.25.
    rect->sizeDelta = max - min;
    rect->anchoredPosition = min + engine::Vector2::Scale(rect->sizeDelta, rect->pivot);
}

// Does not clamp t; the layouts pass it through Clamp01 first, so a late frame cannot carry a card
// past its target.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

// Null when nothing was instantiated or the object carries no Card, so callers test the result.
Card* SpawnCard(const engine::Template& t, engine::Transform* parent) {
    engine::GameObject* go = engine::Instantiate(t, parent);
    if (!go) return nullptr;
    return go->GetComponent<Card>();
}

}  // namespace

// --- CardRenderer

void CardRenderer::Awake() {
    if (!_animation) _animation = GetComponent<engine::Animation>();
    Show(_fillGroup, false);
}

// The inset shrinks from 288 for an empty bar to 3 for a full one: 0.5 gives 0.5 * 285 + 3 =
// 145.5. Values above 1 count as 1, and negative ones as empty.
float CardRenderer::FillInset(float value) {
    return value < 0 ? 288.0f : (1 - std::min(value, 1.0f)) * 285.0f + 3.0f;
}

// The inset is measured inwards from the right anchor, hence the negative offset.
void CardRenderer::FilAmmount(engine::RectTransform* rect, float value) { SetRightOffset(rect, -std::abs(FillInset(value))); }

bool CardRenderer::IsFillBar() const {
    return dynamic_cast<MultiplyLootSO*>(_savedLoot) != nullptr;  // card, cloth-token and health loots
}

// Prepares the card while its back is still showing. The count and progress are copied now, so
// later changes to the loot do not alter where the bar starts. A null loot leaves the previous
// name text in place but resets the pictures, the new mark and the progress.
void CardRenderer::SetSecretSide(LootSO* loot, int cardsToAdd) {
    Show(_secredSideObject, true);
    _savedLoot = loot;
    _itemSprite = loot ? loot->ItemSprite() : nullptr;
    _rarnessSprite = loot ? loot->RarnessSprite() : nullptr;
    if (loot && loot->Loot()) {
        ShopItem* item = loot->Loot();
        const std::string key = item->LocalizationKeyName();
        // Loots without a localisation key fall back to their own name.
        SetText(_infoTextStatic, key.empty() ? item->LootName()
                                             : LocalizationHelper::GetLocalizatedString(FontLocalization::CurrentLocale, key, ""));
    }
    _isNewLoot = loot && loot->IsNewLoot();
    _startValue = loot ? loot->Progression() : 0;
    _cardsToAdd = cardsToAdd;
}

// Turns the card to its loot side using what SetSecretSide stored. Loots with a bar get the bar
// and an "x" count; EndlessLoot ones get the central count instead. A null loot fails both casts,
// so its name is not read.
void CardRenderer::SetLootInfo() {
    Show(_secredSideObject, false);
    Show(_infoTextStatic, true);
    if (_isNewLoot) Show(_imageNew, true);
    if (IsFillBar()) {
        Show(_fillGroup, true);
        Show(_filledImage, true);
        Show(_cardsCount, true);
        // Capping at 1 lets the equality test below pick green for progress of 1 or more.
        _startValue = std::min(_startValue, 1.0f);
        if (_filledImage) {
            FilAmmount(_filledImage->gameObject()->GetComponent<engine::RectTransform>(), _startValue);
            _filledImage->color = _startValue == 1 ? _greenSlider : _yellowSlider;
        }
        SetText(_cardsCount, "x" + std::to_string(_cardsToAdd));
    } else if (dynamic_cast<EndlessLoot*>(_savedLoot)) {
        Show(_centralCardCount, true);
        if (_savedLoot->name == "CoinLootSO") SetText(_centralCardCount, std::to_string(_cardsToAdd));
    }
}

// Starts the bar's move from the stored start value to the loot's progress as it is now. Has no
// effect for loots without a bar, which also makes the static_cast valid.
void CardRenderer::MoveSlide() {
    if (!IsFillBar()) return;
    auto* cards = static_cast<MultiplyLootSO*>(_savedLoot);
    _finishValue = cards->Progression();
    SetText(_cardCount_T, std::to_string(cards->PlayerHaveCards()) + " / " + std::to_string(cards->NeedToOpenItem()));
    _slideMoving = true;
}

void CardRenderer::Update() {
    if (!_slideMoving) return;
    // At the default speed of 2 the move lasts half a second. Going from 0.2 to 0.6, the fill is
    // 0.4 when _lerpMove reaches 0.5.
    _lerpMove += engine::Time::deltaTime() * _slideFillingSpeed;
    if (_filledImage)
        _filledImage->fillAmount = _startValue + engine::Mathf::Clamp01(_lerpMove) * (_finishValue - _startValue);
    if (_lerpMove >= 1) {
        // The final colour and inset are applied once, on the frame the move ends, so the bar
        // keeps its starting colour while it fills.
        if (_filledImage) {
            _filledImage->color = _finishValue >= 1 ? _greenSlider : _yellowSlider;
            FilAmmount(_filledImage->gameObject()->GetComponent<engine::RectTransform>(), _finishValue);
        }
        _slideMoving = false;
        _lerpMove = 0;
    }
}

// Hides the loot side and stops a running slide, so that a reused card does not carry the last
// prize into its next reveal. The back is shown again by SetSecretSide.
void CardRenderer::Clear() {
    Show(_fillGroup, false);
    Show(_imageNew, false);
    Show(_centralCardCount, false);
    Show(_cardsCount, false);
    Show(_filledImage, false);
    Show(_infoTextStatic, false);
    if (_filledImage) FilAmmount(_filledImage->gameObject()->GetComponent<engine::RectTransform>(), _startValue);
    SetText(_cardCount_T, "");
    SetText(_infoTextStatic, "");
    _slideMoving = false;
    _lerpMove = 0;
}

// --- Card

void Card::Awake() {
    if (!_cardRenderer) _cardRenderer = GetComponent<CardRenderer>();
    if (!_animation) _animation = GetComponent<engine::Animation>();
}

// Resetting _isClicked is what makes a reused card openable again; ClearCard leaves that flag
// alone. The count shown comes from the loot's _cardsAdd at this moment.
void Card::Init(CardShooter* cardShooter, LootSO* lootSO, std::function<void()> buttonClickAction) {
    _cardShooter = cardShooter;
    _isClicked = false;
    if (_cardRenderer) _cardRenderer->SetSecretSide(lootSO, lootSO ? lootSO->_cardsAdd : 0);
    OnClick = std::move(buttonClickAction);
}

void Card::StartFlying() {
    _moveFrom = transform()->localPosition();
    // The target lies within _moveToDistance of the slot's origin, not of the current position, so
    // repeated legs do not wander away.
    _moveTo = engine::Random::insideUnitCircle() * _moveToDistance;
    _isFlying = true;
}

// Drifts towards the target and starts another leg on arrival, until _isFlying is dropped. At the
// default speed of 0.5 a leg takes two seconds; z settles at 0 because the target is
// two-dimensional.
void Card::Update() {
    if (!_isFlying) return;
    _flyingTime += engine::Time::deltaTime() * _flySpeed;
    const float t = engine::Mathf::Clamp01(_flyingTime);
    engine::Vector3 p(_moveFrom.x + (_moveTo.x - _moveFrom.x) * t, _moveFrom.y + (_moveTo.y - _moveFrom.y) * t,
                      _moveFrom.z + (0 - _moveFrom.z) * t);
    transform()->SetLocalPosition(p);
    if (_flyingTime >= 1) {
        _isFlying = false;
        _flyingTime = 0;
        StartFlying();
    }
}

// The first tap flips the card and reports it to the shooter; a tap on an open card runs OnClick
// instead, which CardShooter::Awake sets up to open the next closed card. Taps during an animation
// are dropped, so one flip cannot be counted or skipped halfway.
void Card::OnButtonClick() {
    if (_animation && _animation->isPlaying()) return;
    if (_isClicked) {
        if (OnClick) OnClick();
        if (_sounds) _sounds->PlayTabSound();
        return;
    }
    // The drift stops before the flip, so Update no longer moves the card while it turns.
    _isFlying = false;
    _isClicked = true;
    if (_animation) _animation->Play("CardFlip");
    if (_cardShooter) _cardShooter->CardSelected();
    if (_sounds) _sounds->PlayCardOpenSound();
}

void Card::CardSetInventory() {
    if (_cardRenderer) _cardRenderer->SetLootInfo();
}

void Card::MoveSlide() {
    if (_cardRenderer) _cardRenderer->MoveSlide();
}

// --- layouts

OneCardShooter::OneCardShooter(CardShooter* shooter, const engine::Template& card, engine::Vector3,
                               engine::Transform* oneCardPosition, std::function<void()> onClick)
    : _shooter(shooter), OnCardClickAction(std::move(onClick)) {
    if (!oneCardPosition) return;
    _card = SpawnCard(card, oneCardPosition);
    // The enlargement sits on the slot rather than the card, so it survives ClearCard setting the
    // card's own scale to 1.
    oneCardPosition->SetLocalScale(engine::Vector3(1.2f, 1.2f, 1.2f));
    if (_card) Show(_card, false);
}

void OneCardShooter::Init(LootSO* loot) {
    if (_card) _card->Init(_shooter, loot, OnCardClickAction);
}

float OneCardShooter::FlyingToPositionAnimate() {
    // At 7 per second the flight takes about 0.14 s. The returned value may pass 1, which the
    // shooter's Update reads as finished.
    _flyingToPositionsLerp += engine::Time::deltaTime() * 7;
    if (_card)
        _card->transform()->SetLocalPosition(
            Lerp(_startPosition, _finishPosition, engine::Mathf::Clamp01(_flyingToPositionsLerp)));
    return _flyingToPositionsLerp;
}

void OneCardShooter::CardStartAnimation() { Show(_card, true); }

void OneCardShooter::ClickOnScreen() {
    // The IsClicked test matters here: tapping an open card would call OnClick, which leads
    // straight back to this method.
    if (_card && !_card->IsClicked()) _card->OnButtonClick();
}

namespace {
// Returns a card to a neutral pose and hides it, keeping the object for the next Init. The drift
// flag is dropped so the card does not start moving when shown again.
void ClearCard(Card* card) {
    if (!card) return;
    card->transform()->SetLocalRotation(engine::Quaternion::identity);
    card->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    card->_isFlying = false;
    Show(card, false);
    if (card->_cardRenderer) card->_cardRenderer->Clear();
}
}  // namespace

void OneCardShooter::Clear() {
    _flyingToPositionsLerp = 0;
    ClearCard(_card);
}

ThreeCardShooter::ThreeCardShooter(CardShooter* shooter, const engine::Template& card, engine::Vector3 startWorld,
                                   const std::vector<engine::Transform*>& positions, std::function<void()> onClick)
    : _shooter(shooter), OnCardClickAction(std::move(onClick)) {
    for (engine::Transform* position : positions) {
        if (!position) continue;
        // One world point is converted into each slot's own space, so the cards all set out from
        // the same place on screen.
        _startPositions.push_back(position->InverseTransformPoint(startWorld));
        _cardPositions.push_back(engine::Vector3(24, -10, 0));
        Card* c = SpawnCard(card, position);
        if (c) Show(c, false);
        // A failed spawn is stored as null, to keep this list in step with the start and end
        // positions used by index.
        _cards.push_back(c);
    }
}

void ThreeCardShooter::Init(const std::vector<LootSO*>& loots) {
    for (size_t j = 0; j < _cards.size() && j < loots.size(); ++j)
        if (_cards[j]) _cards[j]->Init(_shooter, loots[j], OnCardClickAction);
}

float ThreeCardShooter::FlyingToPositionAnimate() {
    _flyingToPositionsLerp += engine::Time::deltaTime() * 4;
    const float t = engine::Mathf::Clamp01(_flyingToPositionsLerp);
    for (size_t j = 0; j < _cards.size(); ++j)
        if (_cards[j]) _cards[j]->transform()->SetLocalPosition(Lerp(_startPositions[j], _cardPositions[j], t));
    // On arrival, after about a quarter of a second, the cards go over to their own idle drift.
    if (_flyingToPositionsLerp >= 1) {
        _flyingToPositionsLerp = 1;
        for (Card* c : _cards)
            if (c) c->StartFlying();
    }
    return _flyingToPositionsLerp;
}

void ThreeCardShooter::CardStartAnimation() {
    for (Card* c : _cards) Show(c, true);
}

void ThreeCardShooter::ClickOnScreen() {
    // Opens the first closed card in slot order and stops, so one tap opens one card.
    for (Card* c : _cards)
        if (c && !c->IsClicked()) {
            c->OnButtonClick();
            return;
        }
}

void ThreeCardShooter::Clear() {
    _flyingToPositionsLerp = 0;
    for (Card* c : _cards) ClearCard(c);
}

MultiCardShooter::MultiCardShooter(CardShooter* shooter, engine::Transform* content, std::function<void()> onClick)
    : _shooter(shooter), _content(content), OnCardClickAction(std::move(onClick)) {
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* child = content->GetChild(i);
        // Children are recognised by name: exactly "Pool" for the card store, anything beginning
        // with "Row" for a row. Rows keep their child order, so the first one found becomes the
        // upper row.
        const std::string& n = child->gameObject()->name();
        if (n == "Pool")
            _pool = child;
        else if (n.rfind("Row", 0) == 0)
            _rows.push_back(child);
    }
    if (!_pool) return;
    for (int i = 0; i < _pool->childCount(); ++i) {
        Card* c = _pool->GetChild(i)->gameObject()->GetComponent<Card>();
        // Children without a Card are left out, so _cards holds no nulls and the methods below use
        // its entries unchecked.
        if (!c) continue;
        Show(c, false);
        _cards.push_back(c);
    }
    _tweens.reserve(_cards.size() + 2);
}

// How far the rows slide, growing with each pair of cards beyond four and capped at -225. An odd
// count rounds down: 7 becomes 6, (6 - 4) * 0.25 = 0.5, giving -112.5. Five or fewer do not slide,
// and eight or more slide fully.
float MultiCardShooter::SlideOffsetFor(int n) {
    const float v = static_cast<float>((n & ~1) - 4) * 0.25f;
    return v < 0 ? 0.0f : std::min(v, 1.0f) * -225.0f;
}

void MultiCardShooter::Init(const std::vector<LootSO*>& loots) {
    // Loots beyond the pool's size are logged and not shown. CardShooter takes its target from
    // cardsToShow, so the reveal can still complete.
    _cardsToShow = std::min(static_cast<int>(loots.size()), static_cast<int>(_cards.size()));
    if (static_cast<int>(loots.size()) > _cardsToShow)
        engine::Debug::LogError("The reveal's card pool holds " + std::to_string(_cards.size()) + " cards for " +
                                std::to_string(loots.size()) + " loots");
    _slideOffset = SlideOffsetFor(_cardsToShow);
    // Undoes the slide that OnAllCardsOpen gave the rows in an earlier reveal.
    for (engine::Transform* row : _rows) {
        engine::Vector3 p = row->localPosition();
        row->SetLocalPosition(engine::Vector3(0, p.y, p.z));
    }
    for (int j = 0; j < _cardsToShow; ++j) {
        Show(_cards[static_cast<size_t>(j)], true);
        _cards[static_cast<size_t>(j)]->Init(_shooter, loots[static_cast<size_t>(j)], OnCardClickAction);
        // Cards must end up hidden, because ActiveNext takes an inactive card as the next one to
        // reveal.
        Show(_cards[static_cast<size_t>(j)], false);
    }
}

// Moves no cards: the value just times the overlay's fade, a quarter of a second, while ActiveNext
// brings the cards in.
float MultiCardShooter::FlyingToPositionAnimate() {
    _flyingToPositionsLerp = std::min(_flyingToPositionsLerp + engine::Time::deltaTime() * 4, 1.0f);
    return _flyingToPositionsLerp;
}

void MultiCardShooter::CardStartAnimation() {
    for (Card* c : _cards) {
        Show(c, false);
        // The first child starts at scale zero, so that ActiveNext can pop it up to size.
        if (c->transform()->childCount() > 0) c->transform()->GetChild(0)->SetLocalScale(engine::Vector3(0, 0, 0));
    }
    ActiveNext();
}

// Reveals the first inactive card and schedules itself for the next, 0.1 s later. The chain ends
// when that card's index reaches _cardsToShow or no inactive card is left.
void MultiCardShooter::ActiveNext() {
    for (size_t i = 0; i < _cards.size(); ++i) {
        Card* c = _cards[i];
        if (c->gameObject()->activeSelf()) continue;
        if (static_cast<int>(i) >= _cardsToShow) return;
        Show(c, true);
        // Two rows: the first half of the cards above, the rest below.
        if (!_rows.empty()) {
            // Rounding up gives the upper row the odd card: with 7 cards, (7 + 1) / 2 = 4, so
            // indices 0 to 3 go above and 4 to 6 below. With a single row, all go there.
            size_t row = _rows.size() > 1 && static_cast<int>(i) >= (_cardsToShow + 1) / 2 ? 1 : 0;
            c->transform()->SetParent(_rows[row], false);
        }
        if (c->transform()->childCount() > 0)
            engine::tween::Tweens::DOScale(c->transform()->GetChild(0), 0.8f, 0.25f).SetEase(engine::tween::Ease::OutBack);
        // The shooter owns this layout, so a live handle also means that the captured this is
        // still valid.
        engine::Handle<CardShooter> shooter(_shooter);
        _shooter->Invoke("ActiveNext", [this, shooter] {
            if (shooter) ActiveNext();
        }, 0.1f);
        return;
    }
}

void MultiCardShooter::OnAllCardsOpen() {
    for (engine::Transform* row : _rows)
        engine::tween::Tweens::DOLocalMoveX(row, _slideOffset, 0.2f).SetEase(engine::tween::Ease::OutCirc);
}

void MultiCardShooter::ClickOnScreen() {
    for (int j = 0; j < _cardsToShow; ++j)
        if (!_cards[static_cast<size_t>(j)]->IsClicked()) {
            _cards[static_cast<size_t>(j)]->OnButtonClick();
            return;
        }
}

void MultiCardShooter::Clear() {
    _flyingToPositionsLerp = 0;
    // Without this a pending ActiveNext would bring a card back after the clear.
    if (_shooter) _shooter->CancelInvoke("ActiveNext");
    for (Card* c : _cards) {
        ClearCard(c);
        // Cards return from the rows to the pool, and the next reveal shares them out anew for its
        // own count.
        if (_pool) c->transform()->SetParent(_pool, false);
    }
}

// --- CardShooter

void CardShooter::Awake() {
    // Shared by the three layouts as the action for tapping a card that is already open.
    auto click = [this] { OpneNextCard(); };
    const engine::Vector3 start = _startPosition ? _startPosition->position() : engine::Vector3(0, 0, 0);
    _oneCardShooter = std::make_unique<OneCardShooter>(this, _cardInstance, start, _oneCardPosition, click);
    _threeCardShooter = std::make_unique<ThreeCardShooter>(this, _cardInstance, start, _cardPositions, click);
    _multiCardShooter = std::make_unique<MultiCardShooter>(this, _multiCardContent, click);
    // Needs the layouts built above, as they hold the cards. A camera animation already set on a
    // card is kept.
    for (Card* card : allCards())
        if (auto* shake = card->GetComponent<UICardAnimationEvent>(); shake && !shake->_cameraAnimation)
            shake->_cameraAnimation = _cameraAnimation;
    if (_getAgainButton)
        if (auto* button = _getAgainButton->GetComponent<engine::Button>()) {
            engine::Handle<CardShooter> self(this);
            button->onClick.AddListener([self] {
                if (self) self->OnGetAgain();
            });
        }
}

void CardShooter::OnDestroy() {
    _actualCardShooter = nullptr;
}

// Needs Awake to have built the layouts. Exactly three loots use the three-card layout; any other
// number, even one, uses the grid.
void CardShooter::SetLootsSO(const std::vector<LootSO*>& lootsSO, const std::vector<int>& cardsToAdd) {
    _maxCardsToOpen = static_cast<int>(lootsSO.size());
    _lootsSo = lootsSO;
    _cardsToAdd = cardsToAdd;
    // False means the get-again button is still to be offered. Both overloads overwrite the flag,
    // so SetIsShowDoubleGetBtn has to be called after them to have an effect.
    _isShowAd = false;
    if (lootsSO.size() == 3) {
        _actualCardShooter = _threeCardShooter.get();
        _threeCardShooter->Init(lootsSO);
    } else {
        _actualCardShooter = _multiCardShooter.get();
        _multiCardShooter->Init(lootsSO);
        _maxCardsToOpen = _multiCardShooter->cardsToShow();
    }
}

void CardShooter::SetLootsSO(LootSO* lootsSO, int cardsToAdd) {
    _actualCardShooter = _oneCardShooter.get();
    _maxCardsToOpen = 1;
    _lootsSo = {lootsSO};
    _cardsToAdd = {cardsToAdd};
    _isShowAd = true;
    _oneCardShooter->Init(lootsSO);
    // Init took the count from the loot's _cardsAdd; the caller's number replaces it here.
    if (_oneCardShooter->card() && _oneCardShooter->card()->_cardRenderer)
        _oneCardShooter->card()->_cardRenderer->_cardsToAdd = cardsToAdd;
}

void CardShooter::ShootCards() { StartCoroutine(ShootCardsDelay()); }

// Waits until a layout has been selected, so ShootCards may be called before SetLootsSO. The
// splash and the flight then start together.
engine::IEnumerator CardShooter::ShootCardsDelay() {
    while (!_actualCardShooter) co_yield nullptr;
    _actualCardIndex = 0;
    _flyingToPositionsLerp = 0;
    _isSplashing = true;
    _isFlyingToPositions = true;
    _actualCardShooter->CardStartAnimation();
}

void CardShooter::SetAlphas(float l) {
    SetAlpha(_backPanel, l);
    SetAlpha(_skull, l);
    SetAlpha(_shine, l * 0.58f);
}

void CardShooter::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isSplashing) {
        _splashLerping += dt * 5;
        if (_splashLerping >= 1) {
            _isSplashing = false;
            // The splash ends after 0.2 s and raises the flight flag again. The one-card flight is
            // already over by then, so it goes through the finishing step below a second time.
            _isFlyingToPositions = true;
            _splashLerping = 0;
        }
    }
    if (_isFlyingToPositions && _actualCardShooter) {
        const float l = _actualCardShooter->FlyingToPositionAnimate();
        SetAlphas(l);
        if (l >= 1) {
            // Arrival is the point where the overlay starts catching taps and OpneNextCard begins
            // to respond.
            if (_backPanelCatcher) _backPanelCatcher->raycastTarget = true;
            _isFlyingToPositions = false;
            _isCardActivate = true;
            _flyingToPositionsLerp = 1;
        }
    }
}

void CardShooter::OpneNextCard() {
    if (_isCardActivate && _actualCardShooter) _actualCardShooter->ClickOnScreen();
}

void CardShooter::CardSelected() {
    _actualCardIndex += 1;
    // A card reports once per reveal, on its first tap, so the count meets the target once. The
    // 0.4 s delay holds the buttons back after the last tap.
    if (_actualCardIndex == _maxCardsToOpen) {
        engine::Handle<CardShooter> self(this);
        Invoke("DelayButtonActivate", [this] { DelayButtonActivate(); }, 0.4f);
    }
}

void CardShooter::DelayButtonActivate() {
    if (_actualCardShooter) _actualCardShooter->OnAllCardsOpen();
    // The grid uses the right-hand accept button, which pops up from zero scale; the other layouts
    // use the centre one.
    const bool multi = _actualCardShooter == _multiCardShooter.get();
    engine::GameObject* used = multi ? _acceptButtonRight : _acceptButtonCenter;
    if (multi && _acceptButtonRight) {
        _acceptButtonRight->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        _acceptPop = engine::tween::Tweens::DOScale(_acceptButtonRight->transform(), 1.0f, 0.3f)
                         .SetEase(engine::tween::Ease::OutBack);
    }
    Show(_acceptButtonRight, multi);
    Show(_acceptButtonCenter, !multi);
    if (_getAgainButton && used) {
        // The get-again button goes 200 above the right-hand button or 600 to the right of the
        // centre one.
        const engine::Vector3 offset = multi ? engine::Vector3(0, 200, 0) : engine::Vector3(600, 0, 0);
        _getAgainButton->transform()->SetLocalPosition(used->transform()->localPosition() + offset);
        // Its rectangle follows, so that taps find it where it is drawn.
        auto* rect = _getAgainButton->GetComponent<engine::RectTransform>();
        auto* usedRect = used->GetComponent<engine::RectTransform>();
        if (rect && usedRect) rect->anchoredPosition = usedRect->anchoredPosition + engine::Vector2(offset.x, offset.y);
    }
    if (!_isShowAd) Show(_getAgainButton, true);
    // Set even when the button was not shown, so the second reveal after the advertisement does
    // not offer another.
    _isShowAd = true;
}

void CardShooter::OnGetAgain() {
    engine::Handle<CardShooter> self(this);
    QNSDKManager* sdk = QNSDKManager::instance.Get();
    auto cancel = [] { engine::Debug::Log("用户取消了激励"); };
    // With no SDK instance the request ends like a cancelled advertisement: a log line saying the
    // user cancelled the reward, nothing granted, and the button left as it is.
    if (!sdk) {
        cancel();
        return;
    }
    // The handle covers the shooter being destroyed while the advertisement plays.
    sdk->ShowReward(DoubleGetPlacement, [self] {
        if (self) self->OnGetAgainRewarded();
    }, cancel);
}

void CardShooter::OnGetAgainRewarded() {
    Show(_getAgainButton, false);
    // Must come before the layout is chosen again, since it clears the one currently selected. It
    // keeps _lootsSo and _cardsToAdd, which the loop below needs.
    Clear();
    for (size_t j = 0; j < _lootsSo.size(); ++j) {
        LootSO* loot = _lootsSo[j];
        if (!loot) continue;
        const int add = j < _cardsToAdd.size() ? _cardsToAdd[j] : 0;
        // For a coin entry of 50 the wallet gains 50 and AddCards gets 100; other loots get their
        // original amount once more.
        if (IsCoinLoot(loot)) {
            if (Wallet::Instance) Wallet::Instance->AddMoney(add);
            loot->AddCards(2 * add);
        } else {
            loot->AddCards(add);
        }
    }
    // A one-card reveal comes back in the grid here, not in the one-card layout.
    if (_maxCardsToOpen == 3) {
        _actualCardShooter = _threeCardShooter.get();
        _threeCardShooter->Init(_lootsSo);
    } else {
        _actualCardShooter = _multiCardShooter.get();
        _multiCardShooter->Init(_lootsSo);
    }
    StartCoroutine(ShootCardsDelay());
    // Runs after Init, which has already copied _cardsAdd into the cards, so the zero does not
    // show on them.
    for (LootSO* loot : _lootsSo)
        if (loot) loot->_cardsAdd = 0;
}

// Resets the reveal and its current layout but keeps the layout selected. Cancelling the delayed
// call stops the closing buttons from appearing over a cleared screen.
void CardShooter::Clear() {
    SetAlphas(0);
    if (_backPanelCatcher) _backPanelCatcher->raycastTarget = false;
    if (_actualCardShooter) _actualCardShooter->Clear();
    CancelInvoke("DelayButtonActivate");
    _actualCardIndex = 0;
    _isCardActivate = false;
    _isSplashing = false;
    _isFlyingToPositions = false;
}

void CardShooter::OnApplicationQuit() { SetAlphas(0); }

std::vector<Card*> CardShooter::shownCards() const {
    std::vector<Card*> out;
    // Tests the whole hierarchy, so a card that is active under a hidden parent is left out.
    for (Card* c : allCards())
        if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

std::vector<Card*> CardShooter::allCards() const {
    std::vector<Card*> out;
    if (_oneCardShooter && _oneCardShooter->card()) out.push_back(_oneCardShooter->card());
    if (_threeCardShooter)
        for (Card* c : _threeCardShooter->cards())
            if (c) out.push_back(c);
    if (_multiCardShooter)
        for (Card* c : _multiCardShooter->cards()) out.push_back(c);
    return out;
}

}  // namespace Tolvern
