/*
 * Hands out bots from a queue and makes new ones when it runs short. A new bot is subscribed to,
 * so its own OnDisabled event queues it again, while Put also switches its object off. The
 * population list pairs a bot with a handle, so OnDestroy can unsubscribe only from those that
 * still exist. Two factories make the bots, from a template or through the scene's container, and
 * log an error and return null when they lack what they need.
 */
#include "characters/Bot/CharacterPoolMono.h"

#include "characters/CharacterTransform.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

engine::GameObject* PooledGameObject(ICharacter* character) {
    CharacterTransform* t = character ? character->CTransform() : nullptr;
    if (t) return t->gameObject();
    auto* b = dynamic_cast<engine::Component*>(character);
    return b ? b->gameObject() : nullptr;
}

ICharacter* CharacterPoolMono::Get() {
    // The count is taken once, so the loop ends even if entries come back null; such entries are
    // passed over.
    for (int i = 0, n = _pool.Count(); i < n; ++i)
        if (ICharacter* bot = _pool.Get()) return bot;
    return ItemFactory();
}

void CharacterPoolMono::Put(ICharacter* bot) {
    if (!bot) return;
    if (engine::GameObject* go = PooledGameObject(bot)) go->SetActive(false);
    _pool.Put(bot);
}

ICharacter* CharacterPoolMono::Instantiate() {
    if (!_factoryMethod) {
        engine::Debug::LogError("CharacterPoolMono has no factory", this);
        return nullptr;
    }
    return _factoryMethod->Instantiate();
}

ICharacter* CharacterPoolMono::ItemFactory() {
    ICharacter* bot = Instantiate();
    if (!bot) return nullptr;
    bot->OnDisabled().Add(this, &CharacterPoolMono::OnBotDisabled);
    // The handle tells later whether the bot still exists; the plain pointer beside it must not be
    // used before asking.
    _population.emplace_back(engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(bot)), bot);
    if (engine::GameObject* go = PooledGameObject(bot)) go->SetActive(false);
    return bot;
}

void CharacterPoolMono::OnDestroy() {
    for (auto& [handle, bot] : _population)
        if (handle.Get()) bot->OnDisabled().Remove(this, &CharacterPoolMono::OnBotDisabled);
    _population.clear();
}

ICharacter* EngineBotFactoryMethod::Instantiate() {
    engine::GameObject* go = engine::Instantiate(_botPrefab);
    ICharacter* bot = go ? go->GetComponent<ICharacter>() : nullptr;
    if (!bot) engine::Debug::LogError("The bot template has no character", this);
    return bot;
}

ICharacter* InjectorBotFactoryMethod::Instantiate() {
    if (!_factory) {
        try {
            engine::di::SceneContext* context = engine::di::SceneContext::Of(gameObject());
            if (!context) {
                engine::Debug::LogError("InjectorBotFactoryMethod: the scene has no context", this);
                return nullptr;
            }
            // Kept after the first success; after a failure it stays empty, so the next call tries
            // again.
            _factory = context->Container().ResolveFactory<ICharacter>();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, this);
            return nullptr;
        }
    }
    return _factory->Create();
}

}  // namespace Tolvern
