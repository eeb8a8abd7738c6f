#include "ui/SettingsField.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

void SettingsField::Initialize() {
    if (_settingsMenu) _settingsMenu->SetActive(false);
    if (_countryMenu) _countryMenu->SetActive(false);
    _initialized = true;
}

}  // namespace Tolvern
