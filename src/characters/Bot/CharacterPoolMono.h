#pragma once
// The pool of ready-made bots the match roster takes from; a bot goes back by itself when it is
// disabled. Bots are made by a factory chosen in the scene: a copy of the bot template, or the
// dependency-injection container's factory.
#include <memory>
#include <vector>

#include "characters/ICharacter.h"
#include "core/Pools/BasePoolMono.h"
#include "core/Pools/Factories.h"
#include "engine/di/Container.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"

namespace Tolvern {

// The object a pooled character lives on (its transform's).
engine::GameObject* PooledGameObject(ICharacter* character);

class CharacterPoolMono : public BasePoolMono<ICharacter> {
public:
    FactoryMethod<ICharacter*>* _factoryMethod = nullptr;

    // The next queued bot, else a new one; null (after the factory's error) when none can be made.
    ICharacter* Get() override;
    void Put(ICharacter* bot) override;
    int QueuedCount() const { return _pool.Count(); }
    void OnDestroy() override;

protected:
    ICharacter* Instantiate() override;
    ICharacter* ItemFactory() override;

private:
    void OnBotDisabled(ICharacter* bot) { _pool.Put(bot); }
    std::vector<std::pair<engine::Handle<engine::Object>, ICharacter*>> _population;
};

class EngineBotFactoryMethod : public FactoryMethod<ICharacter*> {
public:
    engine::Template _botPrefab;
    ICharacter* Instantiate() override;
};

class InjectorBotFactoryMethod : public FactoryMethod<ICharacter*> {
public:
    using Factory = engine::di::PlaceholderFactory<ICharacter>;
    // Resolved from the scene's container at the first use when not set.
    std::shared_ptr<Factory> _factory;
    ICharacter* Instantiate() override;
};

}  // namespace Tolvern
