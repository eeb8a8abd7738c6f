/*
 * Turns a gun's numbers into bar progress and hands them to the row's view. LootItemStat computes
 * the current and next values, either from the level or from a fixed class, and LootItemStatView
 * passes them to the progress bar and runs the arrow's jump. Selecting a gun sets the bar at once,
 * while the gun's OnUpgrade callback leads to an animated change. OnUnselectLoot gives that
 * callback up again.
 */
#include "economy/inventory/LootItemStat.h"

#include "economy/GunSO.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/kit/Progressbar.h"

namespace Tolvern {

LootItemStatView::LootItemStatView() = default;
LootItemStatView::~LootItemStatView() = default;

// --- the row's view

void LootItemStatView::OnDestroy() {
    // The runner knows the jump by raw pointer, so it has to let go before the unique_ptr frees
    // the object.
    if (_jumpingImageAnimation && WaitCustom::Instance) WaitCustom::Instance->Remove(_jumpingImageAnimation.get());
}

void LootItemStatView::Awake() {
    if (_upgradeArrow) _jumpingImageAnimation = std::make_unique<JumpingImage>(_upgradeArrow, engine::Vector2(-0.1f, -0.1f), 1);
}

void LootItemStatView::OnSetLoot(float actual, float next, int group, bool isOpen, GunSO* gun, bool isStatic) {
    if (!_fillbar) return;
    _fillbar->SetActualLevelFillImageProgress(actual);
    _fillbar->SetNextLevelFillImageProgress(next);
    _fillbar->OnSetLoot(gun, group, isOpen, isStatic);
}

// Only the current level's fill is animated; the next level's fill is set directly, and the lap
// stays as OnSetLoot gave it.
void LootItemStatView::OnNextLevelUpgrade(float actual, float next) {
    if (!_fillbar) return;
    _fillbar->SetProgressValueWithAnimation(actual);
    _fillbar->SetNextLevelFillImageProgress(next);
}

void LootItemStatView::SetUpgradeActivness(bool active) {
    if (_upgradeArrow) _upgradeArrow->gameObject()->SetActive(active);
    WaitCustom* runner = WaitCustom::Instance;
    if (!runner || !_jumpingImageAnimation) return;
    // A result of zero or more means the jump is already running. Checking it lets this method be
    // called repeatedly without starting the same jump twice.
    const bool playing = runner->IsAnimationPlayed(_jumpingImageAnimation.get()) >= 0;
    if (active && !playing) {
        runner->Play(_jumpingImageAnimation.get(), 2)->SetLoop(_jumpingImageAnimation.get());
    } else if (!active && playing) {
        runner->Stop(_jumpingImageAnimation.get());
    }
}

// --- the row

// A row that goes leaves its gun's callback behind; the callback checks that the row is alive.
LootItemStat::~LootItemStat() = default;

void LootItemStat::Awake() {
    if (_fillbar) _fillbar->Init(_progressionAdd);
}

LootItemStatView* LootItemStat::View() {
    // Looked up on first use, so the row does not depend on Awake order; a failed lookup is tried
    // again on the next call.
    if (!_lootItemStatsView) _lootItemStatsView = gameObject()->GetComponent<LootItemStatView>();
    return _lootItemStatsView;
}

// Turns a damage value into the starting step of the level bar, from 1 to 4. Upper bounds are
// inclusive and the two lowest bands share step 1: 0.4 gives 1, 0.5 gives 2 and 0.9 gives 4.
int LootItemStat::RoundToProgressView(float v) {
    if (v <= 0.2f) return 1;
    if (v <= 0.4f) return 1;
    if (v <= 0.6f) return 2;
    if (v <= 0.8f) return 3;
    return 4;
}

// Five steps fill one lap, and a multiple of five is shown as a full bar of the lap just finished,
// not as an empty new one. Level 3 with start 2 gives n = 5, so progress 1 in lap 0; level 4 gives
// n = 6, so progress 0.2 in lap 1. An n of 0 would give lap -1, which a start of at least 1
// prevents for levels from 0 up.
std::pair<float, int> LootItemStat::GetProgressionAndGroupID(int level, int start) {
    const int n = level + start;
    const int r = n % 5;
    const float p = r == 0 ? 1.0f : _progressionAdd * static_cast<float>(r);
    const int g = n / 5 - (r == 0 ? 1 : 0);
    return {p, g};
}

float LootItemStat::StaticStatsValue(const GunSO* gun) const {
    if (!gun) return 0;
    int v = 0;
    switch (_statsType) {
        case StatsType::Damage: v = gun->Level + RoundToProgressView(gun->Damage()); break;
        case StatsType::Range: v = static_cast<int>(gun->Range()); break;
        case StatsType::Accuracy: v = static_cast<int>(gun->Accuracy()); break;
        case StatsType::Speed:
        case StatsType::Reload: v = static_cast<int>(gun->Speed()); break;
    }
    // Classes count from 0, so class 0 fills a third of the bar and class 2 fills it whole.
    return static_cast<float>(v + 1) / 3.0f;
}

void LootItemStat::OnSetLoot(GunSO* gun, bool isOpen) {
    _gunSO = gun;
    int group = 0;
    if (_isStaticStats) {
        // Equal values leave no next-level part to show on a fixed-class row.
        _value = _nextValue = StaticStatsValue(gun) - _progressionAdd;
    } else if (gun) {
        const auto [p, g] = GetProgressionAndGroupID(gun->Level, RoundToProgressView(gun->Damage()));
        _value = p;
        _nextValue = p + _progressionAdd;
        group = g;
        // A row watches only a gun that nobody else watches.
        if (!gun->OnUpgrade) {
            engine::Handle<LootItemStat> self(this);
            gun->OnUpgrade = [self] {
                if (LootItemStat* row = self.Get()) row->OnUpgrade();
            };
            _watching = true;
        }
    }
    if (LootItemStatView* view = View()) view->OnSetLoot(_value, _nextValue, group, isOpen, gun, _isStaticStats);
}

void LootItemStat::OnUpgrade() {
    // An inactive row skips the change; the next OnSetLoot computes its values afresh from the
    // gun.
    if (!gameObject()->activeSelf() || !_gunSO) return;
    const auto [p, g] = GetProgressionAndGroupID(_gunSO->Level, RoundToProgressView(_gunSO->Damage()));
    (void)g;
    _value = p;
    _nextValue = p + _progressionAdd;
    if (LootItemStatView* view = View()) view->OnNextLevelUpgrade(_value, _nextValue);
}

void LootItemStat::OnUnselectLoot() {
    // Only a callback this row installed is cleared, so another watcher of the same gun keeps its
    // own.
    if (_gunSO && _watching) _gunSO->OnUpgrade = nullptr;
    _watching = false;
}

void LootItemStat::CheckIsCanUpgrade(bool can) {
    if (LootItemStatView* view = View()) view->SetUpgradeActivness(can && !_isStaticStats);
}

}  // namespace Tolvern
