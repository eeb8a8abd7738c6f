#pragma once
// A pool of template instances owned by a data asset. It is built at the first scene load
// after the asset is enabled, under a persistent container object named as the asset, and
// lives until the asset is disabled, which destroys the container with every pooled object.
#include <cstdint>
#include <memory>

#include "core/Pools/IObjPool.h"
#include "core/Pools/QueuePool.h"
#include "engine/core/Exceptions.h"
#include "engine/events/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Pool {

template <class T>
class BasePoolSO : public engine::ScriptableObject {
public:
    using engine::ScriptableObject::ScriptableObject;

    engine::Template _prefab;
    uint8_t _initialCapacity = 10;

    void OnEnable() override {
        _sceneLoadedToken = engine::SceneManager::sceneLoaded.Add(
            [this](engine::Scene, engine::LoadSceneMode) { OnSceneLoaded(); });
    }
    void OnDisable() override {
        engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
        if (engine::Transform* c = _container.Get()) engine::Object::DestroyImmediate(c->gameObject());
        // Every pooled object died with the container; a pool still pointing at them would hand
        // out freed objects. Enabling the asset again builds a new one at the next scene load.
        _pool.reset();
    }

    // Served only once the pool is built: before that (and after the asset is disabled) both
    // throw NullReferenceException, as any use of the missing pool would.
    virtual T* Get() {
        T* item = Built().Get();
        item->gameObject()->SetActive(true);
        return item;
    }
    virtual void Put(T* item) {
        Common::IObjPool<T*>& pool = Built();
        item->gameObject()->SetActive(false);
        pool.Put(item);
    }
    bool IsBuilt() const { return _pool != nullptr; }
    engine::Transform* container() const { return _container.Get(); }
    int _countFactory = 0;

protected:
    virtual T* Factory() {
        _countFactory += 1;
        engine::GameObject* go = engine::Instantiate(_prefab, _container.Get());
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (go) go->SetActive(false);
        return item;
    }

private:
    Common::IObjPool<T*>& Built() {
        if (!_pool) throw engine::NullReferenceException();
        return *_pool;
    }
    void OnSceneLoaded() {
        engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
        engine::GameObject* holder = engine::GameObject::Create(name());
        // Pooled objects are moved by code; a kinematic body lets their triggers make contacts.
        holder->AddComponent<engine::Rigidbody>()->isKinematic = true;
        holder->transform()->SetAsFirstSibling();
        engine::Object::DontDestroyOnLoad(holder);
        holder->transform()->SetAsFirstSibling();
        _container = holder->transform();
        _pool = std::make_unique<Common::QueuePool<T*>>(_initialCapacity, [this] { return Factory(); });
    }

    std::unique_ptr<Common::IObjPool<T*>> _pool;
    engine::Handle<engine::Transform> _container;
    engine::EventToken _sceneLoadedToken = 0;
};

}  // namespace Tolvern::Pool
