#pragma once
#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The paint inside a tower: one layer per team, their amounts summing to the tower's fill.
// The layer variants (offline and network-capable) implement the mixing.
class PaintLayers : public engine::Behaviour {
public:
    // One full layer of `team`.
    virtual void SetTeam(::Tolvern::Team team) = 0;
    // `team`'s layer gains `amount01`, taken from the other layers.
    virtual void AddPaint(::Tolvern::Team team, float amount01) = 0;
    virtual float GetAmountOfTeam(::Tolvern::Team team) = 0;
    // The team that holds the most paint.
    virtual ::Tolvern::Team GetMaxPaintTeam() = 0;
    // The owner's share, 0..1.
    virtual float FillAmount() = 0;
};

}  // namespace Tolvern
