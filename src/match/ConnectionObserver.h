#pragma once
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// Republishes the game clock's connection news for the connection UI, starting with the
// current state when enabled.
class ConnectionObserver : public engine::Behaviour {
public:
    engine::SceneEvent<std::string> OnInternetEnabled;
    engine::SceneEvent<> OnInternetDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enabled(std::string time) { OnInternetEnabled.Invoke(std::move(time)); }
    void Disabled() { OnInternetDisable.Invoke(); }
};

}  // namespace Tolvern
