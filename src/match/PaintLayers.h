#pragma once
#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The paint inside a tower: up to four layers, one per team, each an independent 0..1 share.
// The layer variants (offline and network-capable) implement the mixing.
class PaintLayers : public engine::Behaviour {
public:
    static constexpr int kMaxLayers = 4;  // the paint shader's colour slots

    // The first layer's amount (normally the owner's).
    virtual float FillAmount() = 0;
    // One full layer of `team`.
    virtual void SetTeam(::Tolvern::Team team) = 0;
    // `team`'s layer gains `amount01`, the others lose as much between them; a layer at 0 goes.
    // True when the first layer went (list variant only).
    virtual bool AddPaint(::Tolvern::Team team, float amount01) = 0;
    // The team of the largest layer, the earliest of equals.
    virtual ::Tolvern::Team GetMaxPaintTeam() = 0;
    // 0 for a team without a layer.
    virtual float GetAmountOfTeam(::Tolvern::Team team) = 0;
    // White flash strength (0 or 1) on the paint.
    virtual void SetFlashAmount(float v) = 0;
};

}  // namespace Tolvern
