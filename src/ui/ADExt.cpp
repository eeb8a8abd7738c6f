/*
 * Passes the request to the game-wide ad service; a missing controller or service makes the call a
 * silent no-op.
 */
#include "ui/ADExt.h"

#include "core/Game.h"
#include "match/LevelController.h"
#include "platform/ITolvernAD.h"

namespace Tolvern {

void ADExt::TryShowInterstitialAD() {
    if (!_levelController || !_levelController->IsTutorialDone()) return;
    if (!Game::Ad || !Game::Ad->IsInterstitialReady()) return;
    Game::Ad->ShowInterstitial("after_level", nullptr);
}

}  // namespace Tolvern
