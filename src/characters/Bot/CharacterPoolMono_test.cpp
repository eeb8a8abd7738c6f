/*
 * Checks the bot pool on loaded scenes: its prefill, its growth, the return of disabled bots and
 * both ways of making them. The LoadScene callback builds the pool and its factory together, and
 * the pool fills itself during the load, so the tests read it only after LoadScene has returned.
 */
#include "characters/Bot/CharacterPoolMono.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/di/SceneContext.h"
#include "support/BotLevel.h"

using namespace engine;
using namespace engine::testing;
using Tolvern::Bot;
using Tolvern::ICharacter;

namespace {

class CharacterPoolTest : public BotLevelTest {
protected:
    Tolvern::CharacterPoolMono* Pool(FactoryMethod<ICharacter*>* factory, GameObject* go) {
        auto* pool = go->AddComponent<Tolvern::CharacterPoolMono>();
        // Must be in place before the pool fills itself, or there is nothing to make the bots
        // with.
        pool->_factoryMethod = factory;
        return pool;
    }
    static bool Active(ICharacter* c) { return Tolvern::PooledGameObject(c)->activeSelf(); }
};

TEST_F(CharacterPoolTest, PrefillsNineHiddenBotsGrowsOnDemandAndTakesDisabledBotsBack) {
    Tolvern::CharacterPoolMono* pool = nullptr;
    LoadScene([&](Scene) {
        auto* go = GameObject::Create("Pool");
        auto* factory = go->AddComponent<Tolvern::EngineBotFactoryMethod>();
        factory->_botPrefab = Template("ProbeBot");
        pool = Pool(factory, go);
    });
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->QueuedCount(), 9);
    std::set<ICharacter*> seen;
    std::vector<ICharacter*> taken;
    // One more than the prefill, so the last round finds the queue empty.
    for (int i = 0; i < 10; ++i) {
        ICharacter* c = pool->Get();
        ASSERT_TRUE(c);
        EXPECT_FALSE(Active(c));
        seen.insert(c);
        taken.push_back(c);
    }
    EXPECT_EQ(seen.size(), 10u);  // the tenth was made on demand
    auto* tenth = dynamic_cast<Bot*>(taken.back());
    Enable(tenth, {-20, 0, -20});
    // The queue is empty at this point, so the next Get can only return this bot if disabling it
    // put it back.
    tenth->DisableCharacter();
    EXPECT_EQ(pool->Get(), tenth);

    // Disabled twice without being taken out between: handed out once.
    auto* first = dynamic_cast<Bot*>(taken.front());
    Enable(first, {-20, 0, -20});
    first->DisableCharacter();
    first->DisableCharacter();
    EXPECT_EQ(pool->QueuedCount(), 1);
    EXPECT_EQ(pool->Get(), first);
    // The queue held the bot once; this second Get finds it empty and has to make another.
    EXPECT_NE(pool->Get(), first);

    // The explicit return hides the bot.
    Enable(first, {-20, 0, -20});
    pool->Put(first);
    EXPECT_FALSE(Active(first));
}

TEST_F(CharacterPoolTest, ContainerFactoryMakesTemplateCopiesAndAnUnboundFactoryLeavesThePoolUsable) {
    struct BotInstaller : di::MonoInstaller {
        void InstallBindings(di::DiContainer& c) override { c.BindFactory<ICharacter>().FromTemplate("ProbeBot"); }
    };
    Tolvern::CharacterPoolMono* pool = nullptr;
    LoadScene([&](Scene) {
        auto* ctx = GameObject::Create("Context");
        auto* installer = ctx->AddComponent<BotInstaller>();
        ctx->AddComponent<di::SceneContext>()->installers.push_back(installer);
        auto* go = GameObject::Create("Pool");
        pool = Pool(go->AddComponent<Tolvern::InjectorBotFactoryMethod>(), go);
    });
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->QueuedCount(), 9);
    auto* bot = dynamic_cast<Bot*>(pool->Get());
    ASSERT_TRUE(bot);
    Enable(bot, {-20, 0, -20});
    EXPECT_EQ(State(bot), "BotRunningState");

    Tolvern::CharacterPoolMono* unbound = nullptr;
    LoadScene([&](Scene) {
        // The context has no installer, so the factory type is not bound and resolving it fails
        // during the prefill.
        GameObject::Create("Context")->AddComponent<di::SceneContext>();
        auto* go = GameObject::Create("Pool");
        unbound = Pool(go->AddComponent<Tolvern::InjectorBotFactoryMethod>(), go);
    });
    ASSERT_TRUE(unbound);
    EXPECT_TRUE(logs().Contains("Unable to resolve 'PlaceholderFactory<ICharacter>'"));
    // Asking again fails again, with null and no exception reaching the caller.
    EXPECT_EQ(unbound->Get(), nullptr);
    StepFrames(2);
}

}  // namespace
