#pragma once
// How a shop card is paid: a small shareable strategy that says whether a price can be paid
// now and takes the payment (or shows a rewarded advertisement and reports its outcome). What
// the player gets, and whether it comes before or after the payment, is the card's business.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/text/DateTime.h"

namespace Tolvern {

class ClothTokenMultiplyLootSO;
class ShopCardView;

// The base kind: always payable, paying does nothing.
class BuySystem {
public:
    BuySystem() = default;
    BuySystem(const BuySystem&) = delete;
    BuySystem& operator=(const BuySystem&) = delete;
    virtual ~BuySystem() = default;

    std::string name;       // the asset's name
    std::string _resource;  // the currency icon's sprite asset name
    char16_t _brace = u'"';

    const std::string& Resource() const { return _resource; }

    // "<sprite=\"name\" index=0>" followed by the price, for the card's diagnostic line.
    virtual std::string PriceName(float price, int spriteIndex) const;
    virtual bool IsCanBuy(float price) const;
    virtual void Buy(float price);
    // The outcome arrives later through `successBuy` (kinds that pay with an advertisement).
    virtual void Buy(std::function<void(bool)> successBuy);

protected:
    std::string SpriteTag(int index) const;
};

class CoinBuySystem : public BuySystem {
public:
    bool IsCanBuy(float price) const override;
    void Buy(float price) override;
    using BuySystem::Buy;
};

class GemsBuySystem : public BuySystem {
public:
    // Its own text with the sprite index given; calls through a BuySystem reach the base text.
    std::string GemsPriceName(float price, int spriteIndex) const;
    bool IsCanBuy(float price) const override;
    void Buy(float price) override;
    using BuySystem::Buy;
};

class FreeBuySystem : public BuySystem {
public:
    std::string PriceName(float, int) const override { return "Free Gift"; }
    void Buy(float price) override;
    using BuySystem::Buy;
};

// Once per 24 hours of server time since the saved claim stamp; refused offline. A stamp
// that does not read as a date-time counts as no claim (with one warning per stamp text), so
// the daily stays available and the next claim writes a valid stamp.
class DailyTimerBuySystem : public BuySystem {
public:
    static constexpr double ClaimPeriodHours = 24.0;

    std::string PriceName(float, int) const override { return "DAILY REWARD"; }
    bool IsCanBuy(float price) const override;
    // Stores the server time as the claim stamp, when the claim is allowed.
    void Buy(float price) override;
    using BuySystem::Buy;

    // The saved claim, when there is a readable one.
    std::optional<engine::DateTime> ClaimTime() const;
    // The moment the next claim opens (claim + 24 h); none when no readable claim is saved.
    std::optional<engine::DateTime> NextClaimTime() const;
    // Whole seconds from the server clock to the next claim, rounded up; 0 when it is open.
    // The card's countdown, its dot and the purchase gate all follow this one moment.
    int SecondsToNextClaim() const;

private:
    std::optional<engine::DateTime> ReadClaimTime() const;
    mutable std::string _warnedStamp;  // the unreadable stamp already warned about
    mutable std::optional<engine::DateTime> _warnedFuture;  // the stamp in the future already warned about
    // The last read claim and the preferences store's generation it was read at.
    mutable std::optional<engine::DateTime> _claim;
    mutable uint64_t _claimGeneration = 0;
    mutable bool _claimRead = false;
};

class LootCardBuySystem : public BuySystem {
public:
    ClothTokenMultiplyLootSO* _clothToken = nullptr;

    bool IsCanBuy(float price) const override;
    void Buy(float price) override;
    using BuySystem::Buy;
};

// A rewarded advertisement for a loot box. A watched video calls back with true; a cancelled
// or failed one calls nothing at all.
class RewardBuySystem : public BuySystem {
public:
    static constexpr const char* placement = "open lootbox";

    bool IsCanBuy(float price) const override;
    void Buy(std::function<void(bool)> successBuy) override;
    using BuySystem::Buy;
};

// The in-shop gems after a rewarded advertisement; with advertisements switched off it does
// nothing (the card grants directly then).
class IAPBuySystem : public BuySystem {
public:
    std::string PriceName(float, int) const override { return ""; }
    void Buy(std::function<void(bool)> successBuy) override;
    using BuySystem::Buy;
};

// Binds one buy system to one price on a shop card.
class BuyComponent : public engine::Behaviour {
public:
    float _price = 0;
    BuySystem* _buySystem = nullptr;
    ShopCardView* _shopCardView = nullptr;

    float Price() const { return _price; }
    BuySystem* GetBuySystem() const { return _buySystem; }
    bool IsCanBuy() const { return _buySystem && _buySystem->IsCanBuy(_price); }
    void OnClick();
    void OnClick(std::function<void(bool)> successBuy);

protected:
    void Awake() override;
    void Start() override;
};

// The price as the current culture writes a float ("30", "120.9").
std::string PriceText(float price);

}  // namespace Tolvern
