#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The number of won matches; the player statistics record carries it between runs.
class WinCounter : public engine::Behaviour {
public:
    int WinsCount() const { return _winsCount; }
    // Not saved by this call.
    void IncreaseWinsCount() { _winsCount += 1; }
    void SetWinsCount(int winsCount) { _winsCount = winsCount; }

    int _winsCount = 0;
};

}  // namespace Tolvern
