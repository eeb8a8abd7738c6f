#pragma once
// The console's account of the player's wallet: coins and gems, as the menu's wallets hold them
// (the saved balances before the menu has made its wallets).
#include <string>

namespace Tolvern::App {

// "[wallet] <when>: 600 coins, 200 gems".
std::string WalletLine(const std::string& when);

}  // namespace Tolvern::App
