/*
 * Copies the execution order declared on each listed component class into the engine, one type per
 * Use call.
 */
#include "scenes/ExecutionOrders.h"

#include "core/Bootstrap.h"
#include "core/ExecutionOrderAttribute.h"
#include "core/GameController.h"
#include "core/MainMenu.h"
#include "engine/scene/TypeRegistry.h"
#include "match/CharactersObserver.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "match/RBBoxObserver.h"
#include "match/TowersObserver.h"
#include "match/TurretsObserver.h"
#include "saves/LootDBToJson.h"

namespace Tolvern::Scenes {

namespace {
template <class T>
void Use() {
    engine::SetExecutionOrder<T>(Common::ExecutionOrderOf<T>());
}
}  // namespace

// The list is kept by hand: a class that declares an order but is missing here is not handed over
// by this function, so add new ones.
void RegisterExecutionOrders() {
    Use<Bootstrap>();
    Use<MainMenu>();
    Use<CanvasesController>();
    Use<CharactersObserver>();
    Use<TowersObserver>();
    Use<TurretsObserver>();
    Use<MovePoint>();
    Use<RBBox>();
    Use<RBBoxObserver>();
    Use<Saves::LootDBToJson>();
}

}  // namespace Tolvern::Scenes
