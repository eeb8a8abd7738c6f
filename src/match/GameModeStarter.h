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

class TeamBrawlOffMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::TeamBrawl; }
    int TeamsOnMap() const override { return 4; }
};

class DeathmatchMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::Deathmatch; }
    int TeamsOnMap() const override { return 4; }
};

class BattleRoyalOffMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::RoyalBattle; }
    int TeamsOnMap() const override { return 10; }
    bool RgbPaint() const override { return true; }
};

class TutorialGameMode : public GameModeStarter {
public:
    bool SetsLastMode() const override { return false; }
    GameMode Mode() const override { return GameMode::Tutorial; }
    int TeamsOnMap() const override { return 3; }
};

}  // namespace Tolvern
