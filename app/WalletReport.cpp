/*
 * Formats one line from two balances, each taken from the live wallet first.
 */
#include "app/WalletReport.h"

#include "economy/wallets/CurrencyContainer.h"
#include "saves/Save.h"

namespace Tolvern::App {

namespace {
int Balance(const CurrencyContainer* wallet, Saves::SaveSlot<int>& saved) {
    if (wallet) return wallet->MoneyAmount();
    // Made() is tested first, so an unmade slot is not asked for its save; without a save the
    // balance is 0.
    return saved.Made() && saved.IsSaveExist() ? saved.Load() : 0;
}
}  // namespace

std::string WalletLine(const std::string& when) {
    using Saves::Save;
    return "[wallet] " + when + ": " + std::to_string(Balance(Wallet::Instance, Save::Shop::Money)) + " coins, " +
           std::to_string(Balance(WalletGems::Instance, Save::Shop::Gems)) + " gems";
}

}  // namespace Tolvern::App
