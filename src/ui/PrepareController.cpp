#include "ui/PrepareController.h"

#include "core/Async/Async.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"

namespace Tolvern {

engine::Task<> PrepareController::ShowPrepareAsync() {
    Enable(true);
    _isShowing = true;
    ++_shownCount;
    _shownCharacters = 0;
    if (CharactersController* roster = CharactersController::Instance())
        for (const auto& [team, characters] : roster->CurrentCharacters)
            for (ICharacter* character : characters)
                if (character) ++_shownCharacters;
    // The lobby may be gone when the wait ends (its scene unloaded).
    engine::Handle<PrepareController> self(this);
    co_await Common::Async::EngineDelay(_showSeconds);
    if (!self) co_return;
    _isShowing = false;
    Enable(false);
}

}  // namespace Tolvern
