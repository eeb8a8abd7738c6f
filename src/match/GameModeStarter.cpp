#include "match/GameModeStarter.h"

#include "core/Game.h"
#include "core/GameController.h"
#include "paint/ColorPainter.h"

namespace Tolvern {

void GameModeStarter::OnEnable() {
    if (SetsLastMode()) Game::LastMode = Mode();
    ColorHolder::RanndomizeColors(TeamsOnMap());
    if (_colorPainter) _colorPainter->SwitchPaintMaterials(RgbPaint());
    GameController::EnableCameraCanvas(true);
}

}  // namespace Tolvern
