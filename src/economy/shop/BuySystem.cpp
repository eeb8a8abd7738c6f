/*
 * Decides whether a shop price can be paid, and pays it, for each kind of payment the shop's cards
 * use. BuyComponent gives its payment object and price to the card's view at the start, and a
 * click then goes straight to Buy. Coins, gems, cloth tokens and the daily claim take a price and
 * check IsCanBuy again inside Buy, so a caller need not ask first. The advertisement kinds take a
 * callback instead and may answer later. The daily claim lives in a saved stamp that is cached
 * until the preferences store changes.
 */
#include "economy/shop/BuySystem.h"

#include <cmath>
#include <exception>
#include <memory>

#include "economy/MultiplyLootSO.h"
#include "economy/shop/MainShop.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/codec/JsonUtility.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/NumberFormat.h"
#include "platform/AppLovinManager.h"
#include "platform/QNSDKManager.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "saves/TimeJSON.h"

namespace Tolvern {

using Saves::GameTime;
using Saves::Save;

namespace {

// Encodes one UTF-16 unit. It cannot exceed 0xFFFF, so three bytes are enough: 0x201C becomes E2
// 80 9C.
std::string Utf8(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Shows a rewarded video whose reward runs `successBuy(true)` at most once, however often
// the advertisement service reports a watched video for the pending request.
void ShowRewardOnce(const char* placement, std::function<void(bool)> successBuy) {
    QNSDKManager* shell = QNSDKManager::instance.Get();
    // Without the manager the callback is not run at all, not even with false.
    if (!shell) {
        engine::Debug::LogWarning("QNSDKManager is null");
        return;
    }
    // The flag is shared because a std::function may be copied: all copies of the callback then
    // see the same value. Each call of this function makes its own flag, so a later video can pay
    // again.
    auto done = std::make_shared<bool>(false);
    shell->ShowReward(
        placement,
        [done, successBuy] {
            // The flag is set before the reward runs, so a second report arriving during the
            // reward is ignored too.
            if (*done) return;
            *done = true;
            if (successBuy) successBuy(true);
        },
        [] { engine::Debug::Log("用户取消了激励"); });
}

}  // namespace

// Uses the player's culture, so the decimal mark varies; this is text to show, not to parse back.
std::string PriceText(float price) { return engine::ToString(price, {}, engine::CultureInfo::CurrentCulture()); }

// ---- base

std::string BuySystem::SpriteTag(int index) const {
    // With a double quote as the brace and coin_atlas as the resource, index 0 gives
    // <sprite="coin_atlas" index=0>.
    const std::string brace = Utf8(_brace);
    return "<sprite=" + brace + _resource + brace + " index=" + std::to_string(index) + ">";
}

std::string BuySystem::PriceName(float price, int) const { return SpriteTag(0) + PriceText(price); }
bool BuySystem::IsCanBuy(float) const { return true; }
void BuySystem::Buy(float) { engine::Debug::Log("Buy float"); }
void BuySystem::Buy(std::function<void(bool)>) { engine::Debug::Log("Buy Action"); }

// ---- coins and gems: prices are truncated toward zero for the wallets

bool CoinBuySystem::IsCanBuy(float price) const {
    // A price of 4.9 asks for 4 coins. Buy uses the same cast, so the check and the payment agree
    // on the amount. Without a wallet nothing can be bought.
    return Wallet::Instance && Wallet::Instance->HasEnoughMoney(static_cast<int>(price));
}

void CoinBuySystem::Buy(float price) {
    engine::Debug::Log("CoinBuySystem for " + PriceText(price));
    // GetMoney takes the coins out of the wallet.
    if (IsCanBuy(price)) Wallet::Instance->GetMoney(static_cast<int>(price));
}

std::string GemsBuySystem::GemsPriceName(float price, int spriteIndex) const {
    return SpriteTag(spriteIndex) + PriceText(price);
}

bool GemsBuySystem::IsCanBuy(float price) const {
    return WalletGems::Instance && WalletGems::Instance->HasEnoughMoney(static_cast<int>(price));
}

void GemsBuySystem::Buy(float price) {
    engine::Debug::Log("GemsBuySystem for " + PriceText(price));
    if (IsCanBuy(price)) WalletGems::Instance->GetMoney(static_cast<int>(price));
}

void FreeBuySystem::Buy(float) { engine::Debug::Log("FreeBuySystem"); }

// ---- the daily claim

// The stamp is read again only when the preferences store has changed since the last read
// (any write, the cloud copy's and a clear-all included): the shop asks every card each frame.
// A stamp later than the trusted clock cannot be a claim of this game (an edited or restored
// save): it counts as no claim, with one warning, rather than locking the reward until then.
std::optional<engine::DateTime> DailyTimerBuySystem::ClaimTime() const {
    const uint64_t generation = engine::PlayerPrefs::Generation();
    // _claimRead forces the first read, whatever generation the store starts with.
    if (!_claimRead || generation != _claimGeneration) {
        _claim = ReadClaimTime();
        _claimGeneration = engine::PlayerPrefs::Generation();  // reading may move a legacy stamp into the store
        _claimRead = true;
    }
    if (!_claim) return _claim;
    // Compared on every call and not cached: a stamp that is ahead of the clock now becomes a
    // valid claim once the clock reaches it.
    const engine::DateTime now = GameTime::TrustedNow();
    if (*_claim <= now) return _claim;
    if (_warnedFuture != *_claim) {
        _warnedFuture = *_claim;
        engine::Debug::LogWarning("DailyTimerBuySystem: the saved daily claim " + _claim->ToString() +
                                  " is later than the clock (" + now.ToString() +
                                  "); the daily reward counts as not claimed");
    }
    return std::nullopt;
}

std::optional<engine::DateTime> DailyTimerBuySystem::ReadClaimTime() const {
    // A missing or empty stamp means no claim and is silent; one that cannot be read also means no
    // claim but is logged.
    if (!Save::Shop::LootboxDailyReward.IsSaveExist()) return std::nullopt;
    const std::string stamp = Save::Shop::LootboxDailyReward.Load();
    if (stamp.empty()) return std::nullopt;
    try {
        std::optional<Saves::TimeJSON> record = Saves::TimeJSON::Parse(stamp);
        if (record) return record->GetDateTime();
    } catch (const std::exception&) {
    }
    // Any write to the store causes a new read, so the same bad text is reported only the first
    // time.
    if (_warnedStamp != stamp) {
        _warnedStamp = stamp;
        engine::Debug::LogWarning("DailyTimerBuySystem: the saved daily claim \"" + stamp +
                                  "\" is not a date-time; the daily reward counts as not claimed");
    }
    return std::nullopt;
}

std::optional<engine::DateTime> DailyTimerBuySystem::NextClaimTime() const {
    std::optional<engine::DateTime> claim = ClaimTime();
    if (!claim) return std::nullopt;
    // Keeps the addition from running past the largest date. The margin is one day, so it covers a
    // claim period of up to 24 hours.
    if (claim->Ticks() > engine::DateTime::MaxTicks - engine::TimeSpan::TicksPerDay) return engine::DateTime::MaxValue();
    return claim->AddHours(ClaimPeriodHours);
}

// Offline the answer is no, even if nothing was ever claimed. Online, a missing claim allows it at
// once, and so does a claim exactly one period old.
bool DailyTimerBuySystem::IsCanBuy(float) const {
    if (!GameTime::IsConnectedToInternet) return false;
    std::optional<engine::DateTime> claim = ClaimTime();
    if (!claim) return true;
    return (GameTime::ActualTime - *claim).TotalHours() >= ClaimPeriodHours;
}

// Zero means there is nothing to wait for, not that the claim is allowed: offline, IsCanBuy still
// refuses. Rounding up shows 1 for the last 0.2 seconds, and the cap comes before the cast because
// converting a double too large for int is undefined.
int DailyTimerBuySystem::SecondsToNextClaim() const {
    std::optional<engine::DateTime> next = NextClaimTime();
    if (!next) return 0;
    const double left = (*next - GameTime::ActualTime).TotalSeconds();
    if (left <= 0) return 0;
    if (left >= 2147483647.0) return 2147483647;
    return static_cast<int>(std::ceil(left));
}

// Paying here means writing the stamp. That write changes the store, so the next ClaimTime reads
// the new claim.
void DailyTimerBuySystem::Buy(float price) {
    if (!IsCanBuy(price)) return;
    Saves::TimeJSON stamp;
    stamp.DateTimeFill(GameTime::ActualTime);
    Save::Shop::LootboxDailyReward.Save(engine::JsonUtility::ToJson(stamp));
}

// ---- cloth tokens

bool LootCardBuySystem::IsCanBuy(float) const { return _clothToken && _clothToken->IsCanUpgrade(); }

void LootCardBuySystem::Buy(float price) {
    engine::Debug::Log("LootCardBuySystem");
    // IsCanBuy has already ruled out a null token.
    if (IsCanBuy(price)) _clothToken->Upgrade();
}

// ---- advertisements

bool RewardBuySystem::IsCanBuy(float) const { return AppLovinManager::IsRewardReady(); }

void RewardBuySystem::Buy(std::function<void(bool)> successBuy) {
    // The price plays no part, so 0 is passed. With no video ready the callback gets false at
    // once; if the player cancels the video, it is not called.
    if (IsCanBuy(0)) {
        ShowRewardOnce(placement, std::move(successBuy));
        return;
    }
    if (successBuy) successBuy(false);
}

void IAPBuySystem::Buy(std::function<void(bool)> successBuy) {
    // With advertisements off this returns without calling back, whereas RewardBuySystem answers
    // false when it has no video.
    if (!AppLovinManager::Ad || !AppLovinManager::Ad->IsADEnable) return;
    ShowRewardOnce("on_buy_skin", std::move(successBuy));
}

// ---- the card's binding

void BuyComponent::Awake() {
    // A view that is already set is kept; otherwise the one on the same object is used, in time
    // for Start.
    if (!_shopCardView) _shopCardView = GetComponent<ShopCardView>();
}

void BuyComponent::Start() {
    if (_shopCardView) _shopCardView->SetPrice(_buySystem, _price);
}

void BuyComponent::OnClick() {
    if (_buySystem) _buySystem->Buy(_price);
}

void BuyComponent::OnClick(std::function<void(bool)> successBuy) {
    // Hands over the callback without the price; with no payment object the click does nothing and
    // the callback is dropped.
    if (_buySystem) _buySystem->Buy(std::move(successBuy));
}

}  // namespace Tolvern
