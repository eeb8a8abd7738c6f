#pragma once
// Base of spawners that hand out items of type T: keeps the items in use and announces
// additions and removals through events shared by every VaultManager<T>, so a listener
// subscribes without knowing which spawner exists. The events outlive scene changes.
//
// The subclass raises the events: after it appends an item to Items it raises OnAdded(item);
// after it takes one out of use it raises OnRemoved(item).
#include "engine/collections/List.h"
#include "engine/events/Event.h"

namespace Tolvern {

template <typename T>
class VaultManager {
public:
    virtual ~VaultManager() = default;

    // The live list, in the order the items were added (not a copy).
    engine::List<T*>& Items() { return _items; }

    static inline engine::Event<T*> OnAdded;
    static inline engine::Event<T*> OnRemoved;

protected:
    // The subscribers of the two events, for the subclass to raise.
    static const engine::Event<T*>& _onAdded() { return OnAdded; }
    static const engine::Event<T*>& _onRemoved() { return OnRemoved; }

    virtual void OnPoolObjectInstantiated(T* item) {}

private:
    engine::List<T*> _items;
};

}  // namespace Tolvern
