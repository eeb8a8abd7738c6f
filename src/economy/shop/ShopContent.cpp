/*
 * Reads the shop's JSON text into buy systems and cards, and stops with a ShopContentError at the
 * first entry that breaks a rule. Buy systems are read first, because each card names one and is
 * checked against its class. A card then has to pass in turn the checks on its kind, sprites, buy
 * system, loot, payment class and price. Errors carry the source name and, for an entry, its
 * index, so a fault can be found in the text.
 */
#include "economy/shop/ShopContent.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/MultiplyLootSO.h"

namespace Tolvern {

using nlohmann::json;

namespace {

// Names are compared exactly. A new card kind has to be added here before the loader accepts it,
// and in RequiredBuySystem if it may only be paid in one way.
const std::set<std::string> kCardKinds = {
    "CoinRewardComponent",         "GemsUpgrade",  "InAppGemsRevardComponent", "DailyLootboxRewardComponent",
    "ClothLootboxRevardComponent", "YellowLootboxRevardComponent", "RandomSkinUpgrade"};

// The card labels are chosen from the price alone; these are the prices with a label of
// their own.
bool IsGemPrice(float p) { return p == 30 || p == 80 || p == 170 || p == 360 || p == 950 || p == 2000; }
bool IsLabelledPrice(float p) { return IsGemPrice(p) || p == 140 || p == 10; }

// Returns null for a class name it doesn't know, which the caller turns into an error. A class
// added here needs a line in KindOf too, or it would be reported there as a plain BuySystem.
std::unique_ptr<BuySystem> MakeBuySystem(const std::string& kind) {
    if (kind == "BuySystem") return std::make_unique<BuySystem>();
    if (kind == "CoinBuySystem") return std::make_unique<CoinBuySystem>();
    if (kind == "GemsBuySystem") return std::make_unique<GemsBuySystem>();
    if (kind == "FreeBuySystem") return std::make_unique<FreeBuySystem>();
    if (kind == "DailyTimerBuySystem") return std::make_unique<DailyTimerBuySystem>();
    if (kind == "LootCardBuySystem") return std::make_unique<LootCardBuySystem>();
    if (kind == "RewardBuySystem") return std::make_unique<RewardBuySystem>();
    if (kind == "IAPBuySystem") return std::make_unique<IAPBuySystem>();
    return nullptr;
}

// The buy-system kind a card kind is paid with; empty: any.
std::string RequiredBuySystem(const ShopCardData& card) {
    if (card.kind == "CoinRewardComponent" || card.kind == "YellowLootboxRevardComponent") return "GemsBuySystem";
    if (card.kind == "InAppGemsRevardComponent") return "IAPBuySystem";
    if (card.kind == "DailyLootboxRewardComponent") return "DailyTimerBuySystem";
    if (card.kind == "ClothLootboxRevardComponent") return "LootCardBuySystem";
    // Tied to RewardBuySystem only when the flag is set. Without it, this kind may use any buy
    // system.
    if (card.kind == "GemsUpgrade" && card.isUpgradeMethodCalledFromBuySystem) return "RewardBuySystem";
    return "";
}

// Turns the object back into the class name used in the JSON, so it can be compared with
// RequiredBuySystem.
std::string KindOf(const BuySystem* system) {
    if (dynamic_cast<const CoinBuySystem*>(system)) return "CoinBuySystem";
    if (dynamic_cast<const GemsBuySystem*>(system)) return "GemsBuySystem";
    if (dynamic_cast<const FreeBuySystem*>(system)) return "FreeBuySystem";
    if (dynamic_cast<const DailyTimerBuySystem*>(system)) return "DailyTimerBuySystem";
    if (dynamic_cast<const LootCardBuySystem*>(system)) return "LootCardBuySystem";
    if (dynamic_cast<const RewardBuySystem*>(system)) return "RewardBuySystem";
    if (dynamic_cast<const IAPBuySystem*>(system)) return "IAPBuySystem";
    return "BuySystem";
}

// A missing key gives the fallback, while a key with an unsuitable value, null included, is an
// error. Rules about required fields are therefore left to the caller, which checks for the
// fallback value.
template <class T>
T Field(const json& entry, const char* key, T fallback, const std::string& where) {
    if (!entry.contains(key)) return fallback;
    try {
        return entry.at(key).get<T>();
    } catch (const json::exception&) {
        throw ShopContentError(where + ": field \"" + key + "\" has the wrong type");
    }
}

}  // namespace

// The result is owned by this content and is valid only while its list keeps the system. Null
// means that no system has the name.
BuySystem* ShopContent::FindBuySystem(const std::string& name) const {
    for (const auto& system : buySystems)
        if (system->name == name) return system.get();
    return nullptr;
}

ShopContent ReadShopContent(std::string_view text, const LootLookup& findLoot, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw ShopContentError(source + ": not JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw ShopContentError(source + ": not a JSON object");
    ShopContent content;
    content.referenceWidth = Field<float>(doc, "referenceWidth", 0, source);
    // A missing width comes back as 0 and is refused here as well.
    if (!(content.referenceWidth > 0)) throw ShopContentError(source + ": \"referenceWidth\" must be a positive width");

    // A missing list counts as empty and passes at this point, but then the first card fails
    // because its buy system can't be found.
    const json systems = doc.value("buySystems", json::array());
    if (!systems.is_array()) throw ShopContentError(source + ": \"buySystems\" is not a list");
    std::set<std::string> kinds;
    for (size_t i = 0; i < systems.size(); ++i) {
        const json& entry = systems[i];
        const std::string where = source + ": buy system " + std::to_string(i);
        if (!entry.is_object()) throw ShopContentError(where + " is not an object");
        const std::string name = Field<std::string>(entry, "name", "", where);
        const std::string kind = Field<std::string>(entry, "class", "", where);
        const std::string named = where + " \"" + name + "\"";
        if (name.empty()) throw ShopContentError(where + " has no name");
        std::unique_ptr<BuySystem> system = MakeBuySystem(kind);
        if (!system) throw ShopContentError(named + ": unknown class \"" + kind + "\"");
        // One system per class at most, even under different names: "Gems" and "Gems2" of the same
        // class are refused.
        if (!kinds.insert(kind).second) throw ShopContentError(named + ": a second asset of class \"" + kind + "\"");
        if (content.FindBuySystem(name)) throw ShopContentError(named + ": the name is used twice");
        system->name = name;
        system->_resource = Field<std::string>(entry, "_resource", "", where);
        const std::string brace = Field<std::string>(entry, "_brace", "\"", where);
        // The size is counted in bytes, so a character outside ASCII, which takes two or more in
        // UTF-8, is refused too.
        if (brace.size() != 1) throw ShopContentError(named + ": \"_brace\" must be one character");
        system->_brace = static_cast<char16_t>(static_cast<unsigned char>(brace[0]));
        if (auto* cards = dynamic_cast<LootCardBuySystem*>(system.get())) {
            const std::string token = Field<std::string>(entry, "_clothToken", "", where);
            LootSO* loot = findLoot ? findLoot(token) : nullptr;
            // The cast gives null both for loot that wasn't found and for loot of another class,
            // so one check covers the two cases.
            cards->_clothToken = dynamic_cast<ClothTokenMultiplyLootSO*>(loot);
            if (!cards->_clothToken)
                throw ShopContentError(named + ": \"_clothToken\" names no cloth-token loot (\"" + token + "\")");
        }
        content.buySystems.push_back(std::move(system));
    }

    const json cards = doc.value("cards", json::array());
    // Unlike the buy systems, at least one card is required.
    if (!cards.is_array() || cards.empty()) throw ShopContentError(source + ": \"cards\" must list the cards");
    for (size_t i = 0; i < cards.size(); ++i) {
        const json& entry = cards[i];
        const std::string where = source + ": card " + std::to_string(i);
        if (!entry.is_object()) throw ShopContentError(where + " is not an object");
        ShopCardData card;
        card.kind = Field<std::string>(entry, "kind", "", where);
        card.title = Field<std::string>(entry, "Name", "", where);
        const std::string named = where + " (" + card.kind + ")";
        if (!kCardKinds.count(card.kind)) throw ShopContentError(where + ": unknown kind \"" + card.kind + "\"");
        card.buySystem = Field<std::string>(entry, "buySystem", "", where);
        card.loot = Field<std::string>(entry, "loot", "", where);
        card.price = Field<float>(entry, "_price", 0, where);
        card.coinToGet = Field<int>(entry, "_coinToGet", 0, where);
        card.itemToGet = Field<std::string>(entry, "_itemToGet", "", where);
        card.isUpgradeMethodCalledFromBuySystem = Field<bool>(entry, "_isUpgradeMethodCalledFromBuySystem", false, where);
        const json sprites = entry.value("sprites", json::array());
        if (!sprites.is_array() || sprites.size() != 3)
            throw ShopContentError(named + ": \"sprites\" must name the upper, bottom and background sprites");
        // The position decides the use: upper, bottom, then background.
        for (size_t s = 0; s < 3; ++s) {
            if (!sprites[s].is_string() || sprites[s].get<std::string>().empty())
                throw ShopContentError(named + ": sprite " + std::to_string(s) + " has no name");
            card.sprites[s] = sprites[s].get<std::string>();
        }
        // Looked up here only for the checks. The card keeps the name, and users of the content
        // look the system up again.
        BuySystem* system = content.FindBuySystem(card.buySystem);
        if (!system) throw ShopContentError(named + ": buy system \"" + card.buySystem + "\" does not exist");
        // Loot is optional, but a card that names some fails when no lookup was given.
        if (!card.loot.empty() && (!findLoot || !findLoot(card.loot)))
            throw ShopContentError(named + ": loot \"" + card.loot + "\" does not exist");
        const std::string required = RequiredBuySystem(card);
        // A card kind without a required class passes with any system. A cloth box naming a gem
        // system fails, as "GemsBuySystem" is not "LootCardBuySystem".
        const bool kindMatches = required.empty() || KindOf(system) == required;
        if (!kindMatches)
            throw ShopContentError(named + ": is paid with a " + required + ", not \"" + card.buySystem + "\"");
        // The label follows the price: gem prices for gems, 10 for cloth tokens, 140 for the
        // large box, anything else reads as an advertisement, free or daily claim.
        const float p = card.price;
        bool priceOk = true;
        // Depends on the class of the system, not its name. A skin card paid in gems passes at 80
        // and fails at 100, and the large box passes only at 140. A daily card passes at 0 but
        // fails at 30, because its label would then ask for gems.
        if (dynamic_cast<GemsBuySystem*>(system))
            priceOk = card.kind == "YellowLootboxRevardComponent" ? p == 140 : IsGemPrice(p);
        else if (dynamic_cast<LootCardBuySystem*>(system))
            priceOk = p == 10;
        else
            priceOk = !IsLabelledPrice(p);
        if (!priceOk)
            throw ShopContentError(named + ": the price " + std::to_string(p) + " does not follow the label table for \"" +
                                   card.buySystem + "\"");
        // A missing amount reads as 0, so this also makes the field required for coin cards.
        if (card.kind == "CoinRewardComponent" && card.coinToGet <= 0)
            throw ShopContentError(named + ": \"_coinToGet\" must be positive");
        content.cards.push_back(std::move(card));
    }
    return content;
}

}  // namespace Tolvern
