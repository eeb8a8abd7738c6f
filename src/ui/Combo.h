#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The kill-combo banner of the local player: kills that follow each other within the combo
// window build one combo; a kill after the window starts a new one.
class Combo : public engine::Behaviour {
public:
    // --- scene values
    float _comboDuration = 3;  // seconds of scaled time between two kills of one combo

    void Kill();
    void ClearCombo();
    // Kills in the running combo; 0 after ClearCombo.
    int ComboCount() const { return _comboCount; }

private:
    int _comboCount = 0;
    float _lastKillTime = 0;
};

}  // namespace Tolvern
