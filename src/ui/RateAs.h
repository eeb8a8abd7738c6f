#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The rating window (never shown); its done flag travels with the player statistics.
class RateAs : public engine::Behaviour {
public:
    bool IsRateDone() const { return _isRateDone; }
    void SetRateDone(bool done) { _isRateDone = done; }

private:
    bool _isRateDone = false;
};

}  // namespace Tolvern
