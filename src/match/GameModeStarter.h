#pragma once
// The mode starters of the main scene, one object per GameMode; activating one starts its
// match. What runs so far is the start of a match: the last mode, the team colours, the target
// provider of the mode, the paint materials and the level camera and canvas. The level load, the
// roster and the match end (which switches the level camera and canvas off again) come with the
// level code.
#include "core/Colors/ColorHolder.h"
#include "engine/scene/Behaviour.h"
#include "match/GameMode.h"

namespace Tolvern {

namespace Paint {
class ColorPainter;
}

class GameModeStarter : public engine::Behaviour {
public:
    // The match painter, when the scene has one.
    Paint::ColorPainter* _colorPainter = nullptr;

    // Set when the match starts (from Game::LastMode's point of view); the tutorial sets none.
    virtual bool SetsLastMode() const { return true; }
    virtual GameMode Mode() const = 0;
    // Teams whose colours are permuted for the match.
    virtual int TeamsOnMap() const = 0;
    // Royal battle paints in colours, the team modes in team masks.
    virtual bool RgbPaint() const { return false; }

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
