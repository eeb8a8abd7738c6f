/*
 * Waits out the delay after the tower falls, then reports to the stage machine and hides this
 * object's parent, in that order.
 */
#include "match/TutorialTower.h"

#include "core/Async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "match/TutorialController.h"
#include "match/TutorialLevel.h"

namespace Tolvern {

engine::Task<> TutorialTower::TowerKilledAsync() {
    engine::Handle<TutorialTower> alive(this);
    co_await Common::Async::WaitSeconds(_delayAfterTowerDestroyed, this);
    // The object may be destroyed during the wait, so no member is touched before this check.
    if (!alive.Get()) co_return;
    if (TutorialLevel* level = TutorialLevel::Instance())
        if (level->Controller()) level->Controller()->TowerKilled();
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace Tolvern
