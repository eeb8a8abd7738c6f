/*
 * Drives the movement and feedback around the shop's cards: a glide of the card row, shine and
 * scale effects, a refusal shake, info dots, an info pop-up and a nudging arrow. The moving parts
 * are stepped by Update, a coroutine or a tween, while the dots are recomputed when an event
 * arrives. Components that listen to the shop, the loot or the game clock subscribe in Awake and
 * unsubscribe in OnDestroy. The two cloth-box dots share one condition, and the arrow takes its
 * view of the card's position from the glide component.
 */
#include "economy/shop/ShopEffects.h"

#include <algorithm>
#include <cmath>

#include "core/Tween/TTween.h"
#include "economy/LootSO.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/MainShop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/tween/Tweens.h"
#include "saves/GameTime.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

using Saves::GameTime;

// ---- the glide

void ScrollRectFocus::Awake() {
    // Must be read before the first glide, because SetPadding sets the live rate to 0 and Update
    // restores this saved value.
    if (_scrollRect) _decelerationRateSave = _scrollRect->decelerationRate;
}

float ScrollRectFocus::ReferenceWidth() const {
    return _canvasScaler ? _canvasScaler->referenceResolution.x : _referenceWidth;
}

engine::Vector2 ScrollRectFocus::ContentPostiion() const {
    return _content ? _content->anchoredPosition : engine::Vector2(0, 0);
}

// Compares the x of the card's parent with the right edge of the view in row coordinates. The
// row's x is negative when scrolled left, hence the absolute value. With a width of 1920 and the
// row at -900 the edge is 2820, so a parent at 2500 is in focus; with the row at -500 the edge is
// 2420 and it is not.
bool ScrollRectFocus::OnFocus() const {
    if (!_lootboxPanelFocus || !_content) return false;
    engine::Transform* parent = _lootboxPanelFocus->transform()->parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const float x = parentRect ? parentRect->anchoredPosition.x : 0.0f;
    return x < std::fabs(_content->anchoredPosition.x) + ReferenceWidth();
}

// Local positions: a rectangle's anchored position and its local position are one pose, so a
// glide starts where a drag left the row.
void ScrollRectFocus::SetPadding(engine::RectTransform* focusOnPanel) {
    // Aims the row so that the card's x lands on half the canvas width: with a width of 1920, a
    // card at 1000 needs the row at 960 - 1000 = -40. The row's y is carried over unchanged. A
    // missing card or row leaves everything as it was, so no glide starts and no finish callback
    // follows.
    if (!focusOnPanel || !_content) return;
    float x = focusOnPanel->transform()->localPosition().x;
    // The card's local x is relative to its group, so the group's own x is added to get a position
    // within the row.
    if (_isFocusItemInGroupObject)
        if (engine::Transform* parent = focusOnPanel->transform()->parent()) x += parent->localPosition().x;
    const engine::Vector3 start = _content->transform()->localPosition();
    _startCupPanelPosition = engine::Vector2(start.x, start.y);
    _targetCupPanelPosition = engine::Vector2(HalfOfCanvas() - x, start.y);
    // Keeps leftover scroll speed from moving the row against the glide.
    if (_scrollRect) _scrollRect->decelerationRate = 0;
    _isMoving = true;
}

void ScrollRectFocus::Update() {
    if (!_isMoving || !_content) return;
    // _time is the glide's progress from 0 to 1, not seconds: at 5 per second it reaches 1 after
    // 0.2 s.
    _time += engine::Time::deltaTime() * GlideSpeed;
    // Out-circ starts fast and ends slowly: at half the time the row has covered about 87 % of the
    // way.
    const float t = std::clamp(TavrinTween::TTween::OutCirc(_time), 0.0f, 1.0f);
    engine::Vector3 p = _content->transform()->localPosition();
    p.x = _startCupPanelPosition.x + (_targetCupPanelPosition.x - _startCupPanelPosition.x) * t;
    _content->transform()->SetLocalPosition(p);
    if (_time >= 1) {
        // The state is put back before the callback runs, so a callback that calls SetPadding
        // starts a fresh glide from progress 0. Resetting after the callback would cancel that new
        // glide.
        _isMoving = false;
        if (_scrollRect) _scrollRect->decelerationRate = _decelerationRateSave;
        _time = 0;
        OnFocusFinish();
    }
}

// The lock lasts 0.5 s, longer than the 0.2 s glide, so repeated taps neither restart the movement
// nor replay the sound and shines. Gems and coins test separate flags, so one does not hold back
// the other.
void ScrollRectFocus::SetPaddingOnGems() {
    if (_isGemFocusBlocked) return;
    _isGemFocusBlocked = true;
    Invoke("Unblock", [this] { Unblock(); }, LockSeconds);
    SetPadding(_gemsPanelFocus);
    if (_soundsHolder) _soundsHolder->PlayCardOpenSound();
    for (SimpleShineAnimation* shine : _gemsSimpleShineAnimation)
        if (shine) shine->ShineAnimationPlay();
}

void ScrollRectFocus::SetPaddingOnCoins() {
    if (_isCoinFocusBlocked) return;
    _isCoinFocusBlocked = true;
    Invoke("Unblock", [this] { Unblock(); }, LockSeconds);
    SetPadding(_coinPanelFocus);
    if (_soundsHolder) _soundsHolder->PlayCardOpenSound();
    for (SimpleShineAnimation* shine : _coinSimpleShineAnimation)
        if (shine) shine->ShineAnimationPlay();
}

// The callback is kept after the glide and also runs at the end of later glides to other cards,
// until the next call here replaces it. An empty function switches it off.
void ScrollRectFocus::SetPaddingOnClothLootbox(std::function<void()> onFocusingFinish) {
    OnFocusFinishAction = std::move(onFocusingFinish);
    SetPadding(_lootboxPanelFocus);
}

void ScrollRectFocus::SetPaddingOnLargeLootbox() {
    SetPadding(_largeLootboxPanelFocus);
    if (_largeLootboxSimpleShineAnimation) _largeLootboxSimpleShineAnimation->ShineAnimationPlay();
}

void ScrollRectFocus::Unblock() {
    _isGemFocusBlocked = false;
    _isCoinFocusBlocked = false;
}

void ScrollRectFocus::OnFocusFinish() {
    // Calling an empty std::function would throw, and glides may run with no callback set.
    if (OnFocusFinishAction) OnFocusFinishAction();
}

// ---- shine and scale

void SimpleShineAnimation::Awake() {
    // The animation objects are built once and replayed. This component owns them and hands
    // WaitCustom plain pointers. A missing image leaves its animation null, and the play methods
    // then only scale the panel.
    if (_shineLineImage) _shineAnimation = std::make_unique<ShineAnimation>(_shineLineImage->transform(), _border, false);
    if (_shineImage) {
        auto color = std::make_unique<ImageColorChange>(_shineImage);
        color->SetFinalColor(engine::Color(1, 1, 1, 0.5f));
        _colorAnimation = std::move(color);
    }
}

void SimpleShineAnimation::ScalePanel() {
    if (!_panelToScale) return;
    engine::tween::Tweens::DOScale(_panelToScale->transform(), engine::Vector3(_scaleSize, _scaleSize, 0), _scaleSpeed)
        .SetEase(_easeType)
        .SetLoops(2, engine::tween::LoopType::Yoyo);
}

void SimpleShineAnimation::ShineAnimationPlay() {
    // Counts requests, even when there is no animation or no WaitCustom to play it.
    ++_plays;
    if (_shineAnimation && WaitCustom::Instance) WaitCustom::Instance->Play(_shineAnimation.get(), _shineSpeed);
    ScalePanel();
}

void SimpleShineAnimation::ColorAnimationPlay() {
    ++_plays;
    if (_colorAnimation && WaitCustom::Instance) WaitCustom::Instance->Play(_colorAnimation.get(), _shineSpeed);
    ScalePanel();
}

// ---- the refusal shake

void ShopcardAnimation::Awake() {
    if (_valueText) {
        auto flash = std::make_unique<TextColorChange>(_valueText, _itemImage);
        flash->SetFinalColor(engine::Color(1, 0, 0, 1));
        _textAnimatedData = std::move(flash);
    }
}

// Bound to enable and disable rather than to Awake, so a hidden card does not react to a refusal.
void ShopcardAnimation::OnEnable() {
    if (_revardComponent) _revardComponent->OnCanNotBuy.Add(this, &ShopcardAnimation::PlayAnimation);
}

void ShopcardAnimation::OnDisable() {
    if (_revardComponent) _revardComponent->OnCanNotBuy.Remove(this, &ShopcardAnimation::PlayAnimation);
}

void ShopcardAnimation::PlayAnimation() {
    if (_panelAnimate) {
        engine::Transform* panel = _panelAnimate->transform();
        // A punch swings around the scale it finds. A second refusal during the first would take a
        // squashed panel as its base, so the running tween is killed and the scale set to 1 first.
        if (engine::tween::Tweens::IsTweening(panel)) {
            engine::tween::Tweens::Kill(panel);
            panel->SetLocalScale(engine::Vector3(1, 1, 1));
        }
        // The negative punch dips the panel by about 3 %; the completion step then sets the scale
        // to exactly 1, removing any remainder.
        engine::tween::Tweens::DOPunchScale(panel, engine::Vector3(-0.03f, -0.03f, -0.03f), 0.5f).OnComplete([panel] {
            panel->SetLocalScale(engine::Vector3(1, 1, 1));
        });
    }
    if (_textAnimatedData && WaitCustom::Instance) WaitCustom::Instance->Play(_textAnimatedData.get(), 3);
}

// ---- dots

namespace {
// Both conditions must hold: the token loot can be upgraded and the box component agrees. A null
// on either side means no dot. The card and the shop button both use this, so they follow the same
// rule.
bool ClothBoxDot(const LootSO* tokens, const ClothLootboxRevardComponent* clothBox) {
    return tokens && tokens->IsCanUpgrade() && clothBox && clothBox->IsCanUpgrade();
}
void Show(engine::GameObject* dot, bool shown) {
    if (dot) dot->SetActive(shown);
}
}  // namespace

void ShopCardUpgradeView::Awake() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Add(this, &ShopCardUpgradeView::OnShopOpen);
        _mainShop->OnPanelCloseAction.Add(this, &ShopCardUpgradeView::OnShopClose);
    }
    // A change in the token loot reruns the same check as opening the shop, so the dot keeps up
    // while the shop stays open.
    if (_lootSO) _lootSO->OnUpgrade.Add(this, &ShopCardUpgradeView::OnShopOpen);
    // Sets the first state, since none of the events need have fired yet.
    OnShopOpen();
}

// Mirrors Awake: each handler added there is removed here with the same target and method, or the
// event would go on calling a destroyed component.
void ShopCardUpgradeView::OnDestroy() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Remove(this, &ShopCardUpgradeView::OnShopOpen);
        _mainShop->OnPanelCloseAction.Remove(this, &ShopCardUpgradeView::OnShopClose);
    }
    if (_lootSO) _lootSO->OnUpgrade.Remove(this, &ShopCardUpgradeView::OnShopOpen);
}

void ShopCardUpgradeView::OnShopOpen() { Show(_upgradeIndecator, ClothBoxDot(_lootSO, _clothLootboxRewardComponent)); }
void ShopCardUpgradeView::OnShopClose() { Show(_upgradeIndecator, false); }

void DailyRewardShopCardUpgradeView::Awake() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Add(this, &DailyRewardShopCardUpgradeView::OnShopOpen);
        _mainShop->OnPanelCloseAction.Add(this, &DailyRewardShopCardUpgradeView::OnShopClose);
    }
    if (_dailyTimerView) _dailyTimerView->OnTimerFinish.Add(this, &DailyRewardShopCardUpgradeView::OnInfoDotEnabled);
    // A claim hides the dot at once, without asking the buy system again.
    if (_dailyLootboxRewardComponent)
        _dailyLootboxRewardComponent->OnUpgradeAction.Add(this, &DailyRewardShopCardUpgradeView::OnInfoDotDisabled);
    // These events belong to GameTime itself and not to an object of this scene, so they can
    // outlive the card; OnDestroy has to detach from them.
    GameTime::OnInternetEnable.Add(this, &DailyRewardShopCardUpgradeView::OnInternetConnetion);
    GameTime::OnInternetDisable.Add(this, &DailyRewardShopCardUpgradeView::OnInternetDisabled);
    OnUpdateStatus();
}

void DailyRewardShopCardUpgradeView::OnDestroy() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Remove(this, &DailyRewardShopCardUpgradeView::OnShopOpen);
        _mainShop->OnPanelCloseAction.Remove(this, &DailyRewardShopCardUpgradeView::OnShopClose);
    }
    if (_dailyTimerView) _dailyTimerView->OnTimerFinish.Remove(this, &DailyRewardShopCardUpgradeView::OnInfoDotEnabled);
    if (_dailyLootboxRewardComponent)
        _dailyLootboxRewardComponent->OnUpgradeAction.Remove(this, &DailyRewardShopCardUpgradeView::OnInfoDotDisabled);
    GameTime::OnInternetEnable.Remove(this, &DailyRewardShopCardUpgradeView::OnInternetConnetion);
    GameTime::OnInternetDisable.Remove(this, &DailyRewardShopCardUpgradeView::OnInternetDisabled);
}

// Asks the buy system afresh on each call and keeps no copy of the answer. Without a buy system
// the dot stays hidden.
void DailyRewardShopCardUpgradeView::OnUpdateStatus() {
    Show(_upgradeIndecator, _dailyLootboxBuySystem && _dailyLootboxBuySystem->IsCanBuy(0));
}

// The countdown's end is the gate's opening, so the dot it shows is one the purchase honours.
void DailyRewardShopCardUpgradeView::OnInfoDotEnabled() { OnUpdateStatus(); }

void DailyRewardShopCardUpgradeView::Hide() { Show(_upgradeIndecator, false); }

void ShopButtonUpgrades::Awake() {
    if (_dailyRevardComponent) _dailyRevardComponent->OnUpgradeAction.Add(this, &ShopButtonUpgrades::StartTimer);
    if (_mainShop) _mainShop->OnPanelCloseAction.Add(this, &ShopButtonUpgrades::OnUpgrade);
    if (_shopButtonClose) _shopButtonClose->onClick.AddListener(this, &ShopButtonUpgrades::OnUpgrade);
    GameTime::OnInternetEnable.Add(this, &ShopButtonUpgrades::OnInternetEnable);
    GameTime::OnInternetDisable.Add(this, &ShopButtonUpgrades::OnInternetDisabled);
}

void ShopButtonUpgrades::Start() { OnUpgrade(); }

void ShopButtonUpgrades::OnDestroy() {
    if (_dailyRevardComponent) _dailyRevardComponent->OnUpgradeAction.Remove(this, &ShopButtonUpgrades::StartTimer);
    if (_mainShop) _mainShop->OnPanelCloseAction.Remove(this, &ShopButtonUpgrades::OnUpgrade);
    GameTime::OnInternetEnable.Remove(this, &ShopButtonUpgrades::OnInternetEnable);
    GameTime::OnInternetDisable.Remove(this, &ShopButtonUpgrades::OnInternetDisabled);
    // _isTimerActive is true exactly while OnTick is subscribed; the methods that add or remove
    // the handler change both together.
    if (_isTimerActive) GameTime::OnTimerTick.Remove(this, &ShopButtonUpgrades::OnTick);
}

void ShopButtonUpgrades::OnUpgrade() { Show(_upgradeIndecator, ClothBoxDot(_lootSO, _clothLootboxRewardComponent)); }

// The timer runs to the moment the daily claim opens again (24 h after the claim), the
// moment the daily card and its gate follow.
void ShopButtonUpgrades::StartTimer() {
    auto* daily = dynamic_cast<DailyTimerBuySystem*>(_rewardBuySystem);
    // Without a daily timer system the count starts at 0, so the next tick takes it to -1 and ends
    // the timer.
    _secondsToCanOpenReward = daily ? daily->SecondsToNextClaim() : 0;
    // The timer can be started again while it runs, by a claim or a returning connection. A second
    // subscription would make OnTick run twice per tick.
    if (!_isTimerActive) GameTime::OnTimerTick.Add(this, &ShopButtonUpgrades::OnTick);
    _isTimerActive = true;
    OnUpgrade();
}

void ShopButtonUpgrades::OnTick() {
    auto* daily = dynamic_cast<DailyTimerBuySystem*>(_rewardBuySystem);
    // The remaining time is read from the buy system on each tick, so missed ticks cause no drift.
    // Only the fallback counts down by one.
    _secondsToCanOpenReward = daily ? daily->SecondsToNextClaim() : _secondsToCanOpenReward - 1;
    if (_secondsToCanOpenReward > 0) return;
    _secondsToCanOpenReward = 0;
    _isTimerActive = false;
    GameTime::OnTimerTick.Remove(this, &ShopButtonUpgrades::OnTick);
    OnUpgrade();
}

void ShopButtonUpgrades::OnInternetEnable(std::string) {
    // The timer is needed only while the claim is closed. StartTimer reads the remaining seconds
    // anew, so time spent offline is accounted for.
    if (_rewardBuySystem && !_rewardBuySystem->IsCanBuy(0)) StartTimer();
    OnUpgrade();
}

void ShopButtonUpgrades::OnInternetDisabled() {
    if (_isTimerActive) {
        _isTimerActive = false;
        GameTime::OnTimerTick.Remove(this, &ShopButtonUpgrades::OnTick);
    }
    OnUpgrade();
}

// ---- the slot lists' jump

void ImmediatePanelFocus::Focus(engine::RectTransform* slotFields, engine::RectTransform* itemFocus) const {
    // Expects the item two levels below its group: list, group, grid, item. The list's y becomes
    // the padding, plus the heights of the groups before, plus the rows above the item. For item
    // index 4, three per row, in the second group after one 300 high, that is 45 + 300 + 1 * 216 =
    // 561.
    if (!slotFields || !itemFocus) return;
    engine::Transform* item = itemFocus->transform();
    engine::Transform* group = item->parent() ? item->parent()->parent() : nullptr;
    const int k = group ? group->GetSiblingIndex() : 0;
    float y = TopPadding;
    engine::Transform* fields = slotFields->transform();
    for (int i = 0; i < k && i < fields->childCount(); ++i)
        if (auto* rect = fields->GetChild(i)->GetComponent<engine::RectTransform>()) y += rect->sizeDelta.y;
    // Integer division gives the zero-based row; a row length of 0 would divide by zero, so it
    // counts as row 0.
    const int row = _itemsInRow != 0 ? item->GetSiblingIndex() / _itemsInRow : 0;
    engine::Vector3 p = fields->localPosition();
    p.y = y + static_cast<float>(row) * RowHeight;
    fields->SetLocalPosition(p);
}

// ---- the info pop-up

void GoldenPanelInfo::Awake() {
    if (!RectTransform) RectTransform = GetComponent<engine::RectTransform>();
}

// Each colour is a base plus _alphaColor times v. With the default colours, v = 0.5 gives a white
// image and black text, both at half opacity.
void GoldenPanelInfo::SetAlpha(float v) {
    if (_imageToAlphaChange)
        _imageToAlphaChange->color = engine::Color(_whiteColor.r + _alphaColor.r * v, _whiteColor.g + _alphaColor.g * v,
                                                   _whiteColor.b + _alphaColor.b * v, _whiteColor.a + _alphaColor.a * v);
    if (_textToAlphaChange)
        _textToAlphaChange->color =
            engine::Color(_alphaColor.r * v, _alphaColor.g * v, _alphaColor.b * v, _alphaColor.a * v);
}

void InfoButton::Awake() {
    // With no anchor assigned, the first child serves as the place where the pop-up is held.
    if (!_rectTransform && transform()->childCount() > 0)
        _rectTransform = transform()->GetChild(0)->GetComponent<engine::RectTransform>();
    if (_mainShop) _mainShop->OnPanelOpenAction.Add(this, &InfoButton::OnPanelOpen);
    if (_cardButton) _cardButton->onClick.AddListener(this, &InfoButton::OnPanelOpen);
}

void InfoButton::OnDestroy() {
    if (_mainShop) _mainShop->OnPanelOpenAction.Remove(this, &InfoButton::OnPanelOpen);
}

void InfoButton::Update() {
    // Repeated each frame so that the pop-up stays on its anchor while the card row moves.
    if (_goldenPanelInfo && _goldenPanelInfo->RectTransform && _rectTransform)
        _goldenPanelInfo->transform()->SetPosition(_rectTransform->transform()->position());
}

void InfoButton::SetButtonShade(bool grey) {
    if (auto* image = GetComponent<engine::Image>()) image->color = grey ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color::white;
}

void InfoButton::ShowPanel(bool shown) {
    if (_goldenPanelInfo) _goldenPanelInfo->gameObject()->SetActive(shown);
}

void InfoButton::OnClick() {
    _isInfoActive = !_isInfoActive;
    SetButtonShade(_isInfoActive);
    ShowPanel(_isInfoActive);
    if (_sounds) _sounds->PlayButtonSound();
}

void InfoButton::OnClickWithTimer() {
    _isInfoActive = true;
    SetButtonShade(false);
    // A tap may land in the middle of a fade, so full opacity is restored before the pop-up is
    // shown.
    if (_goldenPanelInfo) _goldenPanelInfo->EnablePanel();
    ShowPanel(true);
    const float previous = _timer;
    _timer = 1;
    // A timer above 0 means Fade is already running, and refilling it to 1 is enough. A second
    // coroutine would drain the same timer twice as fast.
    if (previous <= 0) _fade = StartCoroutine(Fade());
}

engine::IEnumerator InfoButton::Fade() {
    bool first = true;
    while (true) {
        // The timer falls from 1 by 0.2 per second at the default speed, so the pop-up lasts about
        // 5 s. Below 0.3 the opacity is the timer times 3.3, so it starts near 0.99 and fades over
        // the last 1.5 s.
        if (!first && _timer < 0.3f && _goldenPanelInfo) _goldenPanelInfo->SetAlpha(_timer * 3.3f);
        first = false;
        if (_timer <= 0) {
            _timer = 0;
            OnDisableInfoPanel();
            co_return;
        }
        _timer -= engine::Time::deltaTime() * _speed;
        co_yield engine::WaitForFixedUpdate{};
    }
}

void InfoButton::OnPanelOpen() {
    // Zeroing the timer must go with stopping the coroutine. Otherwise the next timed click would
    // take the fade for running, start none, and the pop-up would never time out.
    _timer = 0;
    if (_fade) StopCoroutine(_fade);
    _fade = {};
    OnDisableInfoPanel();
}

void InfoButton::OnDisableInfoPanel() {
    SetButtonShade(false);
    // Opacity is restored while hiding because OnClick shows the pop-up without setting it, and a
    // finished fade leaves it transparent.
    if (_goldenPanelInfo) _goldenPanelInfo->EnablePanel();
    ShowPanel(false);
}

// ---- the arrow

void LittleSlideAnimation::Update() {
    if (!_isAnimation || !_itemAnimated) return;
    // The phase grows by pi per second at speed 1, so a full sway takes 2 s.
    _time += engine::Time::deltaTime() * _speed * 3.14159265f;
    const float a = _amplitude * std::sin(_time);
    // Position and width move oppositely: at the default amplitude the item goes from x -20 and
    // width 120 to x 20 and width 80.
    _itemAnimated->anchoredPosition = engine::Vector2(-a, _position.y);
    _itemAnimated->sizeDelta = engine::Vector2(a + 100, _sizeDelta.y);
}

void LittleSlideAnimation::StartAnimation() {
    // The phase is not reset, so a restarted arrow goes on from where its sway stopped.
    if (_isAnimation) return;
    _isAnimation = true;
    if (_itemAnimated) _itemAnimated->gameObject()->SetActive(true);
}

// Has no early return, so it also hides an item that was active without ever having been started.
void LittleSlideAnimation::StopAnimation() {
    _isAnimation = false;
    if (_itemAnimated) _itemAnimated->gameObject()->SetActive(false);
}

void ShopArrowUpdate::Awake() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Add(this, &ShopArrowUpdate::OnAnimationEnablingCheck);
        _mainShop->OnPanelCloseAction.Add(this, &ShopArrowUpdate::OnAnimationDisabled);
    }
    if (_clothTokenMultiplyLootSO) _clothTokenMultiplyLootSO->OnUpgrade.Add(this, &ShopArrowUpdate::OnAnimationEnablingCheck);
}

void ShopArrowUpdate::OnDestroy() {
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Remove(this, &ShopArrowUpdate::OnAnimationEnablingCheck);
        _mainShop->OnPanelCloseAction.Remove(this, &ShopArrowUpdate::OnAnimationDisabled);
    }
    if (_clothTokenMultiplyLootSO)
        _clothTokenMultiplyLootSO->OnUpgrade.Remove(this, &ShopArrowUpdate::OnAnimationEnablingCheck);
}

void ShopArrowUpdate::Update() {
    if (!_scrollRectFocus || !_littleSlideAnimation) return;
    const bool inFocus = _scrollRectFocus->OnFocus();
    // Acts only when the card enters or leaves view; in between, a start or stop made by the shop
    // or token events stands.
    if (inFocus != _isLootboxInFocus) {
        if (inFocus)
            _littleSlideAnimation->StopAnimation();
        else
            _littleSlideAnimation->StartAnimation();
    }
    _isLootboxInFocus = inFocus;
}

void ShopArrowUpdate::OnAnimationEnablingCheck() {
    if (!_littleSlideAnimation) return;
    if (_clothTokenMultiplyLootSO && _clothTokenMultiplyLootSO->IsCanUpgrade())
        _littleSlideAnimation->StartAnimation();
    else
        _littleSlideAnimation->StopAnimation();
}

void ShopArrowUpdate::OnAnimationDisabled() {
    if (_littleSlideAnimation) _littleSlideAnimation->StopAnimation();
}

void ShopArrowUpdate::OnAnimationEnabled() {
    if (_littleSlideAnimation) _littleSlideAnimation->StartAnimation();
}

}  // namespace Tolvern
