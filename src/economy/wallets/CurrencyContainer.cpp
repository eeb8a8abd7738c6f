#include "economy/wallets/CurrencyContainer.h"

#include "economy/wallets/MoneyField.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "saves/Save.h"

namespace Tolvern {

void CurrencyContainer::AddMoney(int amount) {
    _value += amount;
    SaveMethod();
    OnChanged.Raise();
}

void CurrencyContainer::GetMoney(int amount) {
    if (_value < amount) return;
    _value -= amount;
    OnChanged.Raise();
    SaveMethod();
}

void CurrencyContainer::SetMoneyAmount(int amount) {
    engine::Debug::Log(engine::Format("SetMoneyAmount   {0}", amount));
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
    _value = Saves::Save::Shop::Money.Load();
}

void Wallet::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WalletGems::SaveMethod() {
    Saves::Save::Shop::Gems.Save(_value);
}

void WalletGems::LoadMethod() {
    _value = Saves::Save::Shop::Gems.Load();
}

void WalletGems::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Tolvern
