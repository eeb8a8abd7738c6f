/*
 * Shows the health level, its value and the token count, and answers a click with either a paid
 * upgrade or a refusal effect. RefreshInfo rereads the loot, sets the target health and the
 * counting step, and stores in _isCanUpgrade whether the tokens suffice; that flag picks the
 * button sprite and drives the arrow. The number on screen is kept apart from the target: an
 * upgrade click starts the count and FixedUpdate carries it on. Awake subscribes to the loot's
 * upgrade event, Start fills the panel, and OnDestroy undoes the subscriptions and withdraws the
 * animations.
 */
#include "economy/inventory/HealthView.h"

#include <cmath>
#include <string>

#include "characters/CharacterUpgradeAnimation.h"
#include "characters/CharcterStatsManager.h"
#include "core/Bootstrap.h"
#include "economy/MultiplyLootSO.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "ui/BounceAnimation.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

HealthView::HealthView() = default;
HealthView::~HealthView() = default;

namespace {
std::string ToText(float value) {
    // Under the default rounding mode halves go to the even number, so 100.5 is written as 100.
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}
}  // namespace

void HealthView::Awake() {
    if (!_charcterStatsManager)
        if (Bootstrap* locator = Bootstrap::Instance()) _charcterStatsManager = locator->CharcterStatsManager;
    if (_upgradeArrow)
        _upgradeArrowAnimation = std::make_unique<JumpingImage>(_upgradeArrow, engine::Vector2(-0.1f, -0.1f), 1);
    if (_buttonUpgrade) _buttonBounceAnimate = std::make_unique<BounceAnimation>(_buttonUpgrade->transform());
    if (_upgradePaint_T2) {
        _textColorAnimate = std::make_unique<TextColorChange>(_upgradePaint_T2);
        _textColorAnimate->SetFinalColor(engine::Color(1, 0, 0, 1));
    }
    if (_buttonShineImage) _shineButtonAnimate = std::make_unique<ShineAnimation>(_buttonShineImage->transform(), 125, true);
    if (_healthSO) {
        _healthSO->OnUpgrade.Add(this, &HealthView::RefreshInfo);
        _healthSO->OnUpgrade.Add(this, &HealthView::OnTokenChanged);
        // Remembered so that OnDestroy removes the handlers just when they were added, even if
        // _healthSO is assigned after Awake.
        _subscribed = true;
    }
}

void HealthView::OnDestroy() {
    if (WaitCustom* runner = WaitCustom::Instance) {
        runner->Remove(_upgradeArrowAnimation.get());
        runner->Remove(_buttonBounceAnimate.get());
        runner->Remove(_textColorAnimate.get());
        runner->Remove(_shineButtonAnimate.get());
    }
    if (!_subscribed || !_healthSO) return;
    // Both handlers must go, or a loot that outlives the panel would call into a destroyed object.
    _healthSO->OnUpgrade.Remove(this, &HealthView::RefreshInfo);
    _healthSO->OnUpgrade.Remove(this, &HealthView::OnTokenChanged);
    _subscribed = false;
}

float HealthView::HealthOfCurrentLevel() const {
    const int level = _healthSO ? _healthSO->Level() : 0;
    // The loot counts levels from 0 and the stats manager is asked from 1, so a new player at
    // level 0 gets GetHealthOfLevel(1). Without a manager the health is 0.
    return _charcterStatsManager ? _charcterStatsManager->GetHealthOfLevel(level + 1) : 0;
}

void HealthView::ShowHealth() {
    if (_healthValue_T) _healthValue_T->SetText(ToText(_currentHPValue));
}

void HealthView::Start() {
    // Set before RefreshInfo, which measures the step from this value. The first display therefore
    // shows the full health at once instead of counting up from 0.
    _currentHPValue = HealthOfCurrentLevel();
    RefreshInfo();
    ShowHealth();
    // Has to follow RefreshInfo, because that method draws the arrow before it updates
    // _isCanUpgrade. This call draws it again from the new flag.
    OnTokenChanged();
}

void HealthView::RefreshInfo() {
    if (!_healthSO) return;
    if (_level_T) _level_T->SetText("LVL " + std::to_string(_healthSO->Level() + 1));
    _targetHpValue = static_cast<int>(HealthOfCurrentLevel());
    // A twentieth of the gap per fixed step. From 100 to 140 the step is 2, and the count takes 20
    // steps.
    _hpAddSpeed = (static_cast<float>(_targetHpValue) - _currentHPValue) * 0.05f;
    if (_paint_T)
        _paint_T->SetText(std::to_string(_healthSO->PlayerHaveCards()) + "/" +
                          std::to_string(_healthSO->NeedToOpenItem()));
    PriceTextRefresh();
    // Holding exactly the needed number is enough: 5/5 enables the button, 4/5 disables it.
    if (_healthSO->PlayerHaveCards() < _healthSO->NeedToOpenItem())
        DisableButton();
    else
        EnableButton();
}

void HealthView::PriceTextRefresh() {
    // The price is the same number as the second half of the held/needed text, or 0 without a
    // loot. Both price labels get it; the second is the one whose colour changes on a refused
    // click.
    const std::string price = "<sprite=\"character ticket\" index=0>" +
                              std::to_string(_healthSO ? _healthSO->NeedToOpenItem() : 0);
    if (_upgradePaint_T) _upgradePaint_T->SetText(price);
    if (_upgradePaint_T2) _upgradePaint_T2->SetText(price);
    RefreshArrowAnimation();
}

void HealthView::RefreshArrowAnimation() {
    if (_upgradeArrow) _upgradeArrow->gameObject()->SetActive(_isCanUpgrade);
    WaitCustom* runner = WaitCustom::Instance;
    if (!runner || !_upgradeArrowAnimation) return;
    // A negative result means the arrow is not running. Knowing this keeps repeated refreshes from
    // restarting a running loop or stopping an idle one.
    const bool playing = runner->IsAnimationPlayed(_upgradeArrowAnimation.get()) >= 0;
    if (_isCanUpgrade && !playing)
        runner->Play(_upgradeArrowAnimation.get(), 2)->SetLoop(_upgradeArrowAnimation.get());
    else if (!_isCanUpgrade && playing)
        runner->Stop(_upgradeArrowAnimation.get());
}

void HealthView::OnTokenChanged() {
    // Asks the loot directly instead of using the stored flag. A refusal hides the arrow but
    // leaves the flag and the button sprite alone.
    if (_healthSO && _healthSO->IsCanUpgrade())
        PriceTextRefresh();
    else
        OnCanNotUpgrade();
}

void HealthView::OnCanNotUpgrade() {
    if (WaitCustom* runner = WaitCustom::Instance)
        if (_upgradeArrowAnimation && runner->IsAnimationPlayed(_upgradeArrowAnimation.get()) >= 0)
            runner->Stop(_upgradeArrowAnimation.get());
    if (_upgradeArrow) _upgradeArrow->gameObject()->SetActive(false);
}

void HealthView::EnableButton() {
    _isCanUpgrade = true;
    if (_buttonImage) _buttonImage->sprite = _upgradeSprite;
}

// Changes the flag and the picture but not whether the button takes clicks, so a click without
// enough tokens still gets its refusal effect.
void HealthView::DisableButton() {
    _isCanUpgrade = false;
    if (_buttonImage) _buttonImage->sprite = _closedSprite;
}

void HealthView::FixedUpdate() {
    if (!_isTextProgressAnimation) return;
    // Each step is rounded so the display moves in whole numbers.
    _currentHPValue = std::nearbyint(_currentHPValue + _hpAddSpeed);
    // Stops an overshoot: 139 plus a step of 2 gives 141, which is set back to a target of 140. A
    // target at or below the shown value ends the count at once.
    if (_currentHPValue >= static_cast<float>(_targetHpValue)) {
        _currentHPValue = static_cast<float>(_targetHpValue);
        _isTextProgressAnimation = false;
    }
    ShowHealth();
}

void HealthView::OnUpgradeClick() {
    WaitCustom* runner = WaitCustom::Instance;
    // The panel's state can lag a token change made elsewhere: the loot itself decides.
    if (_isCanUpgrade && _healthSO && _healthSO->IsCanUpgrade()) {
        engine::PlayerPrefsBatch upgrade;  // the tokens paid and the level: one commit
        _healthSO->Upgrade();
        // The shown value has not moved yet, so this gives the same target and step even if the
        // upgrade event has already run it.
        RefreshInfo();
        _isTextProgressAnimation = true;
        if (runner) {
            // One bounce animation serves both outcomes, so its amplitude is set before each play:
            // 0.1 for an upgrade, 0.03 for a refusal.
            if (_buttonBounceAnimate) runner->Play(_buttonBounceAnimate->SetAmplitude(0.1f), 2);
            runner->Play(_shineButtonAnimate.get(), 5);
        }
        if (_sounds) _sounds->PlayPurchaseSound();
        // Read after the upgrade, so it reports the level just reached, counted from 0; the
        // panel's label shows one more.
        Analitycs::PlayerUpgraded(_healthSO->Level());
        if (_characterUpgradeAnimation) _characterUpgradeAnimation->OnHealthUpgrade();
        // Raised last, so listeners find the loot and the panel's fields already updated, though
        // the health number is still counting.
        OnHeathUpgrade.Raise();
        return;
    }
    if (runner) {
        runner->Play(_textColorAnimate.get(), 4);
        if (_buttonBounceAnimate) runner->Play(_buttonBounceAnimate->SetAmplitude(0.03f), 2);
    }
    if (_sounds) _sounds->PlayTabSound();
    OnHeathCanNotUpgrade.Raise();
}

}  // namespace Tolvern
