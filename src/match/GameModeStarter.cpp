#include "match/GameModeStarter.h"

#include <memory>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "match/Targets.h"
#include "paint/ColorPainter.h"

namespace Tolvern {

void GameModeStarter::OnEnable() {
    if (SetsLastMode()) Game::LastMode = Mode();
    ColorHolder::RanndomizeColors(TeamsOnMap());
    if (RgbPaint())
        TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
    else
        TargetProvider::SetCurrent(std::make_unique<TeamBrawlTargetAI>(Targets::_()));
    if (_colorPainter) _colorPainter->SwitchPaintMaterials(RgbPaint());
    GameController::EnableCameraCanvas(true);
}

}  // namespace Tolvern
