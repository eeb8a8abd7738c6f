#pragma once
// A tower's paint layers that take no paint: for tests about towers' placement and help, not
// their paint.
#include "match/PaintLayers.h"

namespace engine::testing {

class NoPaintLayers : public Tolvern::PaintLayers {
public:
    void SetTeam(Tolvern::Team) override {}
    bool AddPaint(Tolvern::Team, float) override { return false; }
    void SetFlashAmount(float) override {}
    float GetAmountOfTeam(Tolvern::Team) override { return 0; }
    Tolvern::Team GetMaxPaintTeam() override { return Tolvern::Team::Neutral; }
    float FillAmount() override { return 0; }
};

}  // namespace engine::testing
