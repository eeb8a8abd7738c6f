/*
 * Wires up the tutorial when enabled: the player and input held by InputInit go to the controller
 * and the swim wall, each tower point gets a tower, and the water takes its glass and shadow from
 * the level. A reference left unset skips its step.
 */
#include "match/InitTutorialLevel.h"

#include "characters/Input/InputInit.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "match/BasePoint.h"
#include "match/Level.h"
#include "match/SwimWall.h"
#include "match/TowerSpawner.h"
#include "match/TutorialController.h"
#include "paint/Shaders/Water.h"

namespace Tolvern {

void InitTutorialLevel::OnEnable() {
    Player* player = InputInit::Player.Get();
    PlayerInputData* input = InputInit::Input.Get();
    if (_controller) {
        _controller->SetPlayer(player);
        _controller->SetInput(input);
    }
    if (_swimWall) {
        _swimWall->SetPlayer(player);
        _swimWall->SetInput(input);
    }
    // Level::Init collects these points, so it must run before this for towers to appear.
    if (_towerSpawner && _currentLevel)
        for (BasePoint* point : _currentLevel->TowerPoints()) _towerSpawner->CreateTower(point);
    if (_water && _currentLevel) {
        _water->SetGlassRenderer(_currentLevel->GlassRenderer());
        _water->SetShadow(_currentLevel->ShadowTexture(), _currentLevel->ShadowTiling());
        _water->SetRandColor(true);
    }
}

}  // namespace Tolvern
