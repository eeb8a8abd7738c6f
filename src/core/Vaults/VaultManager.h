#pragma once
// Base of the spawner components that hand out items of type T from a pool: keeps the items in
// use and announces additions and removals through events shared by every VaultManager<T>, so
// a listener subscribes without knowing which spawner exists. The events outlive scene changes.
//
// The base neither fills _pool nor calls OnPoolObjectInstantiated; a subclass:
//  1. when created, fills _pool with GenerateItems(its set-up callback, its transform); the
//     callback initialises each new item and sets it inactive;
//  2. to add an item: RequestItem from _pool, activate and place it, append it to Items, then
//     raise OnAdded(item);
//  3. to remove one: set it inactive, ReturnItem it to _pool, then raise OnRemoved(item);
//     removing all items also empties Items.
#include "core/Pools/TavrinPool.h"
#include "engine/core/GameState.h"
#include "engine/collections/List.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

template <typename T>
class VaultManager : public engine::MonoBehaviour {
public:
    // The live list, in the order the items were added (not a copy).
    engine::List<T*>& Items() { return _items; }

    static inline engine::StaticEvent<T*> OnAdded;
    static inline engine::StaticEvent<T*> OnRemoved;

    // The pool of T the subclass hands out; template and count are set by the scene builder.
    TavrinPool<T> _pool;

protected:
    // The subscribers of the two events, for the subclass to raise.
    static const engine::Event<T*>& _onAdded() { return OnAdded; }
    static const engine::Event<T*>& _onRemoved() { return OnRemoved; }

    // For a subclass to use as (or from) its pool set-up callback.
    virtual void OnPoolObjectInstantiated(T* item) {}

private:
    engine::List<T*> _items;
};

}  // namespace Tolvern
