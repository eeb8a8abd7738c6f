/*
 * Runs the menu's daily rewards from marks kept in the player preferences. A click asks for a
 * rewarded video, and a watched one reaches Grant, which marks the claim, gives the reward,
 * redraws the panel and raises UpdateAction so that the menu button updates its dot. The menu
 * button owns the day change: at Start and then on a timer it compares the saved day stamp with
 * the device date and clears the marks once a later day has come. The daily offer at the end is
 * separate and keeps no claim mark.
 */
#include "economy/shop/DailyRewards.h"

#include <charconv>

#include "characters/SkinController.h"
#include "economy/GunSO.h"
#include "economy/LootContainer.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "platform/QNSDKManager.h"
#include "saves/PlayerPrefsExtension.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

using Saves::PlayerPrefsExtension;

// ---- the panel

std::string WatchAdRewardPanel::RewardKey(int index) {
    return PlayerPrefsExtension::WatchAdRewardKey + std::to_string(index);
}

// A missing key reads as 0, so a reward never claimed is open, the same value the day change
// writes.
bool WatchAdRewardPanel::IsClaimed(int index) { return PlayerPrefsExtension::GetInt(RewardKey(index), 0) != 0; }

void WatchAdRewardPanel::Awake() {
    // The index is captured by value, so each listener keeps its own reward number after the loop
    // ends.
    for (int i = 0; i < static_cast<int>(_btnAdGets.size()); ++i)
        if (engine::Button* button = _btnAdGets[i]) button->onClick.AddListener([this, i] { OnAdGet(i); });
    if (_btnClose) _btnClose->onClick.AddListener(this, &WatchAdRewardPanel::OnClose);
}

void WatchAdRewardPanel::OnEnable() { Refresh(); }

void WatchAdRewardPanel::Refresh() {
    // Button and finish mark show opposite states. The size checks let either list be shorter than
    // itemCount.
    for (int i = 0; i < itemCount; ++i) {
        const bool claimed = IsClaimed(i);
        if (i < static_cast<int>(_btnAdGets.size()) && _btnAdGets[i]) _btnAdGets[i]->gameObject()->SetActive(!claimed);
        if (i < static_cast<int>(_objFinish.size()) && _objFinish[i]) _objFinish[i]->SetActive(claimed);
    }
}

void WatchAdRewardPanel::OnAdGet(int index) {
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!shell) {
        engine::Debug::LogWarning("QNSDKManager is null");
        return;
    }
    // The video reports later, when the panel may be gone. The callback therefore holds a handle
    // and tests it instead of using a raw this.
    engine::Handle<WatchAdRewardPanel> self(this);
    shell->ShowReward(
        "",
        [self, index] {
            if (self) self->Grant(index);
        },
        [] { engine::Debug::Log("激励视频取消"); });
}

void WatchAdRewardPanel::Grant(int index) {
    if (index < 0 || index >= itemCount) return;
    // A second report of a watched video (a double tap, a late callback) finds the day's
    // claim already taken and gives nothing.
    if (IsClaimed(index)) {
        engine::Debug::Log("WatchAdRewardPanel: reward " + std::to_string(index) + " is already claimed today");
        return;
    }
    // The mark is written before the reward, so a repeated report stops at the check above. It
    // also stays when the reward method finds nothing to give.
    PlayerPrefsExtension::SetInt(RewardKey(index), 1);
    switch (index) {
        case LargeBoxIndex:
            // The large box is not opened here. One is added to a saved count, which the day
            // change leaves alone, so unspent boxes add up.
            PlayerPrefsExtension::SetInt(PlayerPrefsExtension::BoxKey,
                                         PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey, 0) + 1);
            break;
        case CoinsIndex:
            GetMoney();
            break;
        case GunCardsIndex:
            GetRandomGun();
            break;
    }
    Refresh();
    // Raised after the mark is stored, because the menu button's listener reads the marks again to
    // set its dot.
    UpdateAction.Raise();
}

void WatchAdRewardPanel::GetRandomGun() {
    LootDB* db = _skinController ? _skinController->GetLootDB() : nullptr;
    if (!db) return;
    std::vector<MultiplyLootSO*> candidates;
    // A candidate is a card stack whose loot is a gun and which is open. A null entry or another
    // kind of loot fails the casts and is skipped.
    for (LootSO* loot : db->LootsSO) {
        auto* cards = dynamic_cast<MultiplyLootSO*>(loot);
        if (cards && dynamic_cast<GunSO*>(cards->Loot()) && cards->IsOpen()) candidates.push_back(cards);
    }
    // Without candidates there is no valid index to draw, so this has to come before the random
    // pick.
    if (candidates.empty()) return;
    MultiplyLootSO* loot = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    engine::Debug::Log("获得枪械碎片：" + loot->name + "50个");
    loot->AddCards(GunCards);
    if (_cardShooter) {
        _cardShooter->SetLootsSO(loot, GunCards);
        _cardShooter->SetIsShowDoubleGetBtn(false);
        _cardShooter->ShootCards();
    }
    loot->ClearWhenClose();  // handed to the reveal: the next opening counts from 0
}

void WatchAdRewardPanel::GetMoney() {
    // The wallet is credited before the loot is looked up, so the 600 coins arrive even when no
    // container is set and the card reveal is skipped.
    if (Wallet::Instance) Wallet::Instance->AddMoney(Coins);
    LootSO* coins = _notRepeatableItemContainer ? _notRepeatableItemContainer->GetMoney() : nullptr;
    if (!coins) return;
    coins->AddCards(Coins);
    if (_cardShooter) {
        _cardShooter->SetLootsSO(coins, Coins);
        _cardShooter->SetIsShowDoubleGetBtn(false);
        _cardShooter->ShootCards();
    }
    coins->ClearWhenClose();
}

void WatchAdRewardPanel::OnClose() { SetCanvasEnabled(false); }

void WatchAdRewardPanel::SetCanvasEnabled(bool active) {
    // The canvas and raycaster are switched while the object's active state is untouched.
    // Reopening therefore does not go through OnEnable, and Refresh is called here.
    if (_canvas) _canvas->SetEnabled(active);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(active);
    Refresh();
}

// ---- the menu button

namespace {

// The numbers are not padded, so stamps must be compared as numbers: as text, "2026_9" would sort
// after "2026_10".
std::string DayStamp(const engine::DateTime& day) {
    return std::to_string(day.Year()) + "_" + std::to_string(day.DayOfYear());
}

// "year_dayOfYear"; false for anything else.
bool ReadDayStamp(const std::string& text, int& year, int& day) {
    // Both numbers must fill their whole side of the underscore. "2026_69" gives 2026 and 69,
    // while "2026_", "_69" and "2026_69x" are refused. The outputs may already be changed when the
    // result is false.
    const size_t cut = text.find('_');
    if (cut == std::string::npos) return false;
    const char* begin = text.data();
    auto [yearEnd, yearError] = std::from_chars(begin, begin + cut, year);
    if (yearError != std::errc() || yearEnd != begin + cut) return false;
    auto [dayEnd, dayError] = std::from_chars(begin + cut + 1, begin + text.size(), day);
    return dayError == std::errc() && dayEnd == begin + text.size() && cut + 1 < text.size();
}

}  // namespace

void WatchAdUpgrade::Awake() {
    if (_btnOpen) _btnOpen->onClick.AddListener(this, &WatchAdUpgrade::OpenPanel);
}

void WatchAdUpgrade::Start() {
    // The day comes first, since it may clear marks. The dot is then set explicitly because
    // UpdateState refreshes it only when the day moves forward.
    UpdateState();
    UpdateRedPoint();
    if (_panel) _panel->UpdateAction.Add(this, &WatchAdUpgrade::UpdateRedPoint);
}

void WatchAdUpgrade::OnDestroy() {
    if (_panel) _panel->UpdateAction.Remove(this, &WatchAdUpgrade::UpdateRedPoint);
}

void WatchAdUpgrade::Update() {
    // Unscaled time keeps the timer running at any game time scale. The frame that reaches
    // _maxTime only adds its time; the next one runs the check and restarts from 0.
    if (_dTime >= _maxTime) {
        _dTime = 0;
        UpdateState();
    } else {
        _dTime += engine::Time::unscaledDeltaTime();
    }
}

void WatchAdUpgrade::UpdateState() { UpdateState(engine::DateTime::Now()); }

void WatchAdUpgrade::UpdateState(const engine::DateTime& today) {
    const int y = today.Year(), d = today.DayOfYear();
    const std::string saved = PlayerPrefsExtension::GetString(LastSaveTimeKey, "");
    int a = 0, b = 0;
    const bool readable = !saved.empty() && ReadDayStamp(saved, a, b);
    if (!saved.empty() && !readable) {
        // A damaged stamp counts as none: the day starts again from today.
        engine::Debug::LogWarning("WatchAdUpgrade: the saved day \"" + saved + "\" is unreadable and counts as absent");
    }
    if (!readable) {
        // Only the stamp is written here; the claim marks keep their values.
        PlayerPrefsExtension::SetString(LastSaveTimeKey, DayStamp(today));
        return;
    }
    // The latest day the claims were opened on: a clock that went back and then forward again
    // must not open the same days a second time.
    int la = a, lb = b;
    // The later of the two saved days decides whether claims reopen. An absent or unreadable
    // latest day leaves the stamp itself in charge.
    const std::string latest = PlayerPrefsExtension::GetString(LatestDayKey, "");
    int ya = 0, yb = 0;
    if (ReadDayStamp(latest, ya, yb) && (ya > la || (ya == la && yb > lb))) {
        la = ya;
        lb = yb;
    }
    if (a < y || (a == y && b < d)) {
        // The clock has moved forward, but marks clear only beyond the latest claimed day. With
        // stamp 2026_69 and latest 2026_70, day 70 just moves the stamp, while day 71 clears the
        // marks and drops the key.
        if (la < y || (la == y && lb < d)) {
            for (int i = 0; i < WatchAdRewardPanel::itemCount; ++i)
                PlayerPrefsExtension::SetInt(WatchAdRewardPanel::RewardKey(i), 0);
            PlayerPrefsExtension::DeleteKey(LatestDayKey);
        }
        PlayerPrefsExtension::SetString(LastSaveTimeKey, DayStamp(today));
        UpdateRedPoint();
        return;
    }
    if (a == y && b == d) return;
    // The stamp lies ahead: the device clock went back. The claims stay as they are, and the
    // day they belong to is kept until the clock passes it.
    if (la == a && lb == b) PlayerPrefsExtension::SetString(LatestDayKey, saved);
    PlayerPrefsExtension::SetString(LastSaveTimeKey, DayStamp(today));
}

void WatchAdUpgrade::UpdateRedPoint() {
    if (!_redPoint) return;
    // The dot starts off and one unclaimed reward turns it on, so it stays off only when all are
    // claimed.
    _redPoint->SetActive(false);
    for (int i = 0; i < WatchAdRewardPanel::itemCount; ++i)
        if (!WatchAdRewardPanel::IsClaimed(i)) _redPoint->SetActive(true);
}

void WatchAdUpgrade::OpenPanel() {
    if (_panel) _panel->SetCanvasEnabled(true);
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("");
}

// ---- the daily offer

namespace DailyOffers {

void DailyRewardItem::Awake() {
    if (_getButton) _getButton->onClick.AddListener(this, &DailyRewardItem::OnGetClick);
}

void DailyRewardItem::OnGetClick() {
    if (_soundHolder) _soundHolder->PlayButtonSound();
    // Raised before the box opens, so the panel listening to it hides itself first.
    OnGetClickAction.Raise();
    if (BoxContainer::Instance) BoxContainer::Instance->OpenBoxByIndex(2, false, false);
}

void DailyRewardPanel::Awake() {
    if (_dailyRewardItem) _dailyRewardItem->OnGetClickAction.Add(this, &DailyRewardPanel::OnPanelClose);
}

void DailyRewardPanel::OnPanelOpen() { gameObject()->SetActive(true); }
void DailyRewardPanel::OnPanelClose() { gameObject()->SetActive(false); }

}  // namespace DailyOffers

}  // namespace Tolvern
