#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

// The settings window and its country menu.
class SettingsField : public engine::Behaviour {
public:
    engine::GameObject* _settingsMenu = nullptr;
    engine::GameObject* _countryMenu = nullptr;

    // Starts with both menus closed; the exit and country buttons are wired by the window.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Tolvern
