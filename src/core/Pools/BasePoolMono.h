#pragma once
// A pool of scene objects inside a scene component: made by the subclass's Instantiate when
// the component is created, kept inactive; Get hands them out still inactive.
#include "core/Pools/IObjPool.h"
#include "core/Pools/QueuePool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Common {
// The object a pooled item lives on; item types without gameObject() give an overload of
// their own beside them (found by argument-dependent lookup).
template <class T>
engine::GameObject* PooledGameObject(T* item) {
    return item->gameObject();
}
}  // namespace Common

template <class T>
class BasePoolMono : public engine::Behaviour, public Common::IObjPool<T*> {
public:
    int _prefabricateAmount = 9;

    void Awake() override {
        _pool = Common::QueuePool<T*>();
        _pool.Prefabricate(_prefabricateAmount, [this] { return ItemFactory(); });
    }
    T* Get() override { return _pool.Get(); }
    void Put(T* item) override {
        using Common::PooledGameObject;
        PooledGameObject(item)->SetActive(false);
        _pool.Put(item);
    }

protected:
    virtual T* Instantiate() = 0;
    virtual T* ItemFactory() {
        using Common::PooledGameObject;
        T* item = Instantiate();
        PooledGameObject(item)->SetActive(false);
        return item;
    }
    Common::QueuePool<T*> _pool;
};
