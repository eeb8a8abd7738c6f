/*
 * Ties two static box events to the enabled state; Add and Remove must name the same handlers, or
 * a disabled observer would still be called.
 */
#include "match/RBBoxObserver.h"

#include "match/RBBox.h"

namespace Tolvern {

void RBBoxObserver::OnEnable() {
    RBBox::OnLootboxAdded.Add(this, &RBBoxObserver::OnBoxAdded);
    RBBox::OnLootboxDestroyed.Add(this, &RBBoxObserver::OnBoxDestroyed);
}

void RBBoxObserver::OnDisable() {
    RBBox::OnLootboxAdded.Remove(this, &RBBoxObserver::OnBoxAdded);
    RBBox::OnLootboxDestroyed.Remove(this, &RBBoxObserver::OnBoxDestroyed);
}

}  // namespace Tolvern
