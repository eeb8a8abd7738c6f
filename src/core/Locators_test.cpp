/*
 * Checks that the Bootstrap and MainMenu singletons can be read from Awake of other components in
 * their scene, and that reading a missing one is logged. EarlyReader keeps what it saw in Awake,
 * and the test compares that with the real components after the load. This relies on SetUp
 * registering the execution orders before a scene is loaded.
 */
#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/MainMenu.h"
#include "economy/wallets/WinCounter.h"
#include "scenes/ExecutionOrders.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

// A component of the main scene that reads the locators when it is created.
class EarlyReader : public engine::Behaviour {
public:
    void Awake() override {
        bootstrap = MonoSingleton<Bootstrap>::Instance();
        menu = MonoSingleton<MainMenu>::Instance();
    }
    Bootstrap* bootstrap = nullptr;
    MainMenu* menu = nullptr;
};

class Locators : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterExecutionOrders();
    }
};

TEST_F(Locators, ReadableFromAnyComponentOfTheirSceneWhenItIsCreated) {
    EarlyReader* readers[2] = {};
    Bootstrap* bootstrap = nullptr;
    MainMenu* menu = nullptr;
    LoadScene([&](engine::Scene) {
        // The readers come first in the scene; the locators still wake before them.
        readers[0] = engine::GameObject::Create("Reader")->AddComponent<EarlyReader>();
        auto* main = engine::GameObject::Create("Main");
        readers[1] = main->AddComponent<EarlyReader>();
        bootstrap = main->AddComponent<Bootstrap>();
        menu = engine::GameObject::Create("Menu")->AddComponent<MainMenu>();
        bootstrap->WinCounter = main->AddComponent<WinCounter>();
    });
    for (EarlyReader* r : readers) {
        EXPECT_EQ(r->bootstrap, bootstrap);
        EXPECT_EQ(r->menu, menu);
    }
    // Instance() logs this text on a failed read, so its absence shows that no reader came too
    // early.
    EXPECT_FALSE(logs().Contains("is null"));
    StepFrame();
    EXPECT_TRUE(logs().Contains("MainMenu.Start"));
    EXPECT_EQ(MonoSingleton<Bootstrap>::Instance()->WinCounter->WinsCount(), 0);
}

TEST_F(Locators, AMissingLocatorIsLoggedByItsFullName) {
    LoadScene([](engine::Scene) {});
    // The registration is static and may be left from an earlier test; its handle reads null once
    // that object is destroyed.
    EXPECT_EQ(MonoSingleton<MainMenu>::Instance(), nullptr);
    EXPECT_TRUE(logs().Contains("Tolvern.MainMenu is null"));
}

}  // namespace
