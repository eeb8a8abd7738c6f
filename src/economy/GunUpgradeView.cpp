/*
 * Keeps the upgrade badge current by recounting whenever the view is enabled or disabled and
 * whenever the coin wallet it follows reports a change.
 */
#include "economy/GunUpgradeView.h"

#include <string>

#include "economy/LootContainer.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Tolvern {

void GunUpgradeView::OnEnable() {
    Refresh();
    Subscribe();
}

void GunUpgradeView::Subscribe() {
    // A live handle means already subscribed, so Init and OnEnable can both call this without
    // adding Refresh twice.
    if (_wallet.Get() || !isActiveAndEnabled() || !Wallet::Instance) return;
    _wallet = engine::Handle<Wallet>(Wallet::Instance);
    _walletToken = Wallet::Instance->OnChanged.Add(this, &GunUpgradeView::Refresh);
}

void GunUpgradeView::OnDisable() {
    Refresh();
    if (Wallet* wallet = _wallet.Get()) wallet->OnChanged.Remove(_walletToken);
    // Clearing the handle lets the next OnEnable subscribe again.
    _wallet = {};
}

void GunUpgradeView::Refresh() {
    _shown = _lootContainer ? _lootContainer->CountOfUpgrade() : 0;
    if (_redDot) _redDot->SetActive(_shown > 0);
    if (_upgradeCount) _upgradeCount->SetText(_shown < 10 ? std::to_string(_shown) : "!");
}

}  // namespace Tolvern
