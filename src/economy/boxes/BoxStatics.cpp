/*
 * Hands the animator's message handlers and a reset hook to the engine; the hook nulls both
 * Instance pointers so neither carries over.
 */
#include "economy/boxes/BoxStatics.h"

#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/LootBox.h"
#include "economy/boxes/LootBoxAnimator.h"
#include "engine/core/GameState.h"

namespace Tolvern {

namespace {
void ResetBoxStatics() {
    BoxContainer::Instance = nullptr;
    LootboxAnalytic::Instance = nullptr;
}
}  // namespace

void RegisterBoxes() {
    LootBoxAnimator::RegisterMessages();
    engine::GameState::AddReset(&ResetBoxStatics);
}

}  // namespace Tolvern
