#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The player-name prompt of the result screen.
class NameField : public engine::Behaviour {
public:
    // The player has been named in this run or has saved statistics.
    bool IsNameChanged() const { return _isNameChanged; }
    // Marks the name as chosen: the prompt is not offered again.
    void NameHasChanged() { _isNameChanged = true; }

private:
    bool _isNameChanged = false;
};

}  // namespace Tolvern
