/*
 * Checks the installer's bindings in small hand-built scenes. One test lets a character pool fetch
 * its bots through the bound factory and resolves ITest twice to see that each request gets its
 * own object. The other binds a template that has no character, and expects a null product and a
 * log entry.
 */
#include <gtest/gtest.h>

#include "characters/Bot/CharacterPoolMono.h"
#include "core/Relays/SceneRelays.h"
#include "engine/di/SceneContext.h"
#include "support/BotLevel.h"

namespace {

using namespace engine;
using namespace engine::testing;

class InjectorInstallerTest : public BotLevelTest {};

TEST_F(InjectorInstallerTest, BindsTheBotTemplateForThePoolAndTheTestTypePerRequest) {
    Tolvern::CharacterPoolMono* pool = nullptr;
    di::SceneContext* context = nullptr;
    LoadScene([&](Scene) {
        auto* go = GameObject::Create("Context");
        auto* installer = go->AddComponent<Tolvern::InjectorInstaller>();
        installer->_botPrefab = Template("ProbeBot");
        context = go->AddComponent<di::SceneContext>();
        context->installers.push_back(installer);
        auto* poolGo = GameObject::Create("Pool");
        pool = poolGo->AddComponent<Tolvern::CharacterPoolMono>();
        pool->_factoryMethod = poolGo->AddComponent<Tolvern::InjectorBotFactoryMethod>();
    });
    ASSERT_TRUE(pool && context);
    // Read before the first Get, so the pool must have filled its queue through the factory during
    // the scene load.
    EXPECT_EQ(pool->QueuedCount(), 9);
    auto* bot = dynamic_cast<Tolvern::Bot*>(pool->Get());
    ASSERT_TRUE(bot);
    // The "(Clone)" suffix shows that the bot is an instance of the template and not the template
    // itself.
    EXPECT_EQ(bot->gameObject()->name(), "ProbeBot(Clone)");

    auto a = context->Container().Resolve<Tolvern::ITest>();
    auto b = context->Container().Resolve<Tolvern::ITest>();
    EXPECT_EQ(a->Name(), "TestClass02");
    EXPECT_NE(a, b);
}

TEST_F(InjectorInstallerTest, ATemplateWithoutACharacterGivesNoBotAndSaysSo) {
    Templates::Register("NotABot", [] { return GameObject::Create("NotABot"); });
    auto* go = GameObject::Create("Context");
    // Kept inactive while it is wired up, so that the context cannot install before its installer
    // list is filled. SetActive(true) then sets it going.
    go->SetActive(false);
    auto* installer = go->AddComponent<Tolvern::InjectorInstaller>();
    installer->_botPrefab = Template("NotABot");
    auto* context = go->AddComponent<di::SceneContext>();
    context->installers.push_back(installer);
    go->SetActive(true);
    ASSERT_TRUE(context->Installed());
    // The factory still resolves; only its Create gives null, so a caller has to check the
    // product.
    EXPECT_EQ(context->Container().ResolveFactory<Tolvern::ICharacter>()->Create(), nullptr);
    EXPECT_TRUE(logs().Contains("Factory template 'NotABot' has no"));
}

}  // namespace
