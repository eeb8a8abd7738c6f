/*
 * Holds a currency balance in memory, keeps it in a save entry and announces changes through
 * OnChanged. The arithmetic is shared, while Wallet and WalletGems each supply their own load and
 * save. While enabled, a shown wallet copies the balance to its fields on that event, so Start
 * loads before raising it.
 */
#include "economy/wallets/CurrencyContainer.h"

#include "economy/wallets/MoneyField.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "saves/Save.h"

namespace Tolvern {

int CurrencyContainer::Bounded(long long value, const std::string& what) {
    if (value >= 0 && value <= kMaxBalance) return static_cast<int>(value);
    const int bounded = value < 0 ? 0 : kMaxBalance;
    engine::Debug::LogWarning(engine::Format("{0}: {1} is outside 0..{2}; {3} is kept", what, value, kMaxBalance, bounded));
    return bounded;
}

void CurrencyContainer::AddMoney(int amount) {
    // Summed as long long so a large amount cannot overflow int before the clamp; 10 plus -15
    // gives -5, kept as 0 with a warning.
    _value = Bounded(static_cast<long long>(_value) + amount, "Wallet: the balance after adding " + std::to_string(amount));
    SaveMethod();
    OnChanged.Raise();
}

void CurrencyContainer::GetMoney(int amount) {
    // Too small a balance changes nothing and raises no event; holding 30, taking 30 leaves 0.
    if (_value < amount) return;
    _value -= amount;
    OnChanged.Raise();
    SaveMethod();
}

void CurrencyContainer::SetMoneyAmount(int amount) {
    engine::Debug::Log(engine::Format("SetMoneyAmount   {0}", amount));
    // Not saved here: the next successful AddMoney or GetMoney stores it.
    _value = amount;
    OnChanged.Raise();
}

void ShownWallet::OnViewChanged() {
    for (MoneyField* field : Fields())
        if (field) field->SetMoneyAmount(_value);
}

void ShownWallet::Start() {
    LoadMethod();
    OnChanged.Raise();
}

void ShownWallet::OnEnable() {
    OnChanged.Add(this, &ShownWallet::OnViewChanged);
}

void ShownWallet::OnDisable() {
    OnChanged.Remove(this, &ShownWallet::OnViewChanged);
}

void Wallet::SaveMethod() {
    Saves::Save::Shop::Money.Save(_value);
}

void Wallet::LoadMethod() {
    _value = Bounded(Saves::Save::Shop::Money.Load(), "MoneySave: the stored balance");
}

void Wallet::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to another live wallet.
    if (Instance == this) Instance = nullptr;
}

void WalletGems::SaveMethod() {
    Saves::Save::Shop::Gems.Save(_value);
}

void WalletGems::LoadMethod() {
    _value = Bounded(Saves::Save::Shop::Gems.Load(), "GemsSave: the stored balance");
}

void WalletGems::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Tolvern
