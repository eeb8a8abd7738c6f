#include "ui/KillInfoField.h"

#include "characters/Character.h"

namespace Tolvern {

void KillInfoField::DisableInfo() {
    _isEnabled = false;
    _entries.clear();
}

void KillInfoField::ShowKill(Character* killer, Character* victim) {
    if (!_isEnabled || _isPaused || killer == nullptr) return;
    _entries.push_back({engine::Handle<Character>(killer), engine::Handle<Character>(victim)});
    killer->IncreaseKillAmount();
}

}  // namespace Tolvern
