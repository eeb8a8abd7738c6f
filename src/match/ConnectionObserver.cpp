/*
 * Subscribes to the clock's two connection events and then sends the present state once, so
 * listeners need not wait for the next change; disabling removes both handlers.
 */
#include "match/ConnectionObserver.h"

#include "saves/GameTime.h"

namespace Tolvern {

void ConnectionObserver::OnEnable() {
    Saves::GameTime::OnInternetEnable.Add(this, &ConnectionObserver::Enabled);
    Saves::GameTime::OnInternetDisable.Add(this, &ConnectionObserver::Disabled);
    if (Saves::GameTime::IsConnectedToInternet)
        OnInternetEnabled.Invoke(std::string());
    else
        OnInternetDisable.Invoke();
}

void ConnectionObserver::OnDisable() {
    Saves::GameTime::OnInternetEnable.Remove(this, &ConnectionObserver::Enabled);
    Saves::GameTime::OnInternetDisable.Remove(this, &ConnectionObserver::Disabled);
}

}  // namespace Tolvern
