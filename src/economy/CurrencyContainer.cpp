/*
 * Keeps a balance in step with its saved record: Awake loads it, AddMoney saves before announcing
 * the new value, and each wallet class supplies its own record.
 */
#include "economy/CurrencyContainer.h"

#include "saves/Save.h"

namespace Tolvern {

void CurrencyContainer::Awake() {
    _value = Record().Load();
}

void CurrencyContainer::AddMoney(int amount) {
    _value += amount;
    Record().Save(_value);
    OnValueChanged.Raise(_value);
}

Saves::ISaveObject<int>& Wallet::Record() const {
    return Saves::Save::Shop::Money;
}

void Wallet::OnDestroy() {
    // Destroying another wallet leaves the current Instance in place.
    if (Instance == this) Instance = nullptr;
}

Saves::ISaveObject<int>& WalletGems::Record() const {
    return Saves::Save::Shop::Gems;
}

void WalletGems::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Tolvern
