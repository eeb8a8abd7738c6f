/*
 * Activates a LevelLoader in a small hand-built main scene and level, then reads the effects from
 * the spawner, target registry, clock, camera and paint controller. The loader's object stays
 * inactive through SetUp, so each test can change the wiring first and start the whole setup with
 * one SetActive call. One test covers the complete wiring, the other a missing tower spawner.
 */
#include "match/LevelLoader.h"

#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/BasePoint.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/MVPTracker.h"
#include "match/Targets.h"
#include "match/TowerSpawner.h"
#include "paint/PaintCalculate.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/NoPaintLayers.h"
#include "ui/CameraFollow.h"
#include "ui/UIController.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// The main scene's locator with its match objects, a level with two tower places and a
// spawner, and the level's loader waiting inactive for the level's load event.
class LevelLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registered before the spawner's pool refers to it by name. The tower's paint is a test
        // double, so no real paint layers are needed.
        engine::Templates::Register("LoaderTestTower", [] {
            auto* go = GameObject::Create("Tower");
            go->AddComponent<Tower>()->_towerPaint = go->AddComponent<engine::testing::NoPaintLayers>();
            return go;
        });
        bootstrap = GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
        auto* main = GameObject::Create("Main");
        bootstrap->UIController = main->AddComponent<UIController>();
        bootstrap->CameraFollow = main->AddComponent<CameraFollow>();
        bootstrap->LevelController = main->AddComponent<LevelController>();
        bootstrap->LevelController->_paintableController = main->AddComponent<PaintCalculate>();
        bootstrap->MVPTracker = GameObject::Create("MVP")->AddComponent<MVPTracker>();
        bootstrap->LevelSettings = GameObject::Create("LevelSettings");
        // Hidden at first, so that PlayLevel has something to show.
        bootstrap->LevelSettings->SetActive(false);

        auto* root = GameObject::Create("Level");
        level = root->AddComponent<Level>();
        level->_levelDuration = 95;
        // The places are children of the level root, which is where the level finds them. Team1's
        // at x -10 is created first, and the test relies on that order when it reads Items()[0]
        // and Items()[1].
        for (auto [team, x] : {std::pair{Team::Team1, -10.0f}, std::pair{Team::Team2, 10.0f}}) {
            auto* go = GameObject::Create("Tower place");
            go->transform()->SetParent(root->transform());
            go->transform()->SetPosition({x, 0, 3});
            go->AddComponent<BasePoint>()->SetTeam(team);
        }
        auto* spawnerGo = GameObject::Create("Towers");
        // Inactive until the prefab and a count of 2, one for each place, are set, so the pool is
        // not started half configured.
        spawnerGo->SetActive(false);
        spawner = spawnerGo->AddComponent<TowerSpawner>();
        spawner->_pool._prefab = engine::Template("LoaderTestTower");
        spawner->_pool._count = 2;
        spawnerGo->SetActive(true);

        loaderGo = GameObject::Create("LevelLoader");
        // Holds back Awake and OnEnable until a test activates the object.
        loaderGo->SetActive(false);
        loader = loaderGo->AddComponent<LevelLoader>();
        loader->_towerSpawner = spawner;
        loader->_currentLevel = level;
    }

    Bootstrap* bootstrap = nullptr;
    Level* level = nullptr;
    TowerSpawner* spawner = nullptr;
    GameObject* loaderGo = nullptr;
    LevelLoader* loader = nullptr;
};

TEST_F(LevelLoaderTest, EnabledLevelGetsItsTowersClockStillCameraAndMvpTracker) {
    // Camera following and _canPlayerLose false are the opposite of the expected end state, so the
    // checks below can pass only if the loader changed them.
    bootstrap->CameraFollow->EnableFollow();
    bootstrap->LevelController->_paintableController->_canPlayerLose = false;
    EXPECT_FALSE(bootstrap->MVPTracker->enabled());
    engine::testing::LogCapture log;
    loaderGo->SetActive(true);

    EXPECT_EQ(loader->_uIController, bootstrap->UIController);
    ASSERT_EQ(spawner->Items().Count(), 2);
    EXPECT_EQ(spawner->Items()[0]->Team(), Team::Team1);
    EXPECT_EQ(spawner->Items()[0]->Position(), engine::Vector3(-10, 0, 3));
    EXPECT_EQ(spawner->Items()[1]->Team(), Team::Team2);
    EXPECT_TRUE(spawner->Items()[1]->IsAlive());
    EXPECT_EQ(Targets::_().Towers().Count(), 2);
    // Comes from the _levelDuration of 95 given to the level in SetUp.
    EXPECT_EQ(bootstrap->UIController->GameTime(), 95);
    EXPECT_FALSE(bootstrap->CameraFollow->IsFollow());
    EXPECT_TRUE(bootstrap->MVPTracker->enabled());
    EXPECT_TRUE(log.Contains("enable level hack = True"));
    EXPECT_TRUE(bootstrap->LevelController->_paintableController->_canPlayerLose);

    // The level's own activation later collects nothing twice.
    level->Init();
    // Still two after a second Init; collecting again would have made four.
    EXPECT_EQ(level->TowerPoints().size(), 2u);

    // Enabling the loader must not show the settings object; only PlayLevel does.
    EXPECT_FALSE(bootstrap->LevelSettings->activeSelf());
    loader->PlayLevel();
    EXPECT_TRUE(bootstrap->LevelSettings->activeSelf());
    EXPECT_TRUE(log.Contains("LevelSettings"));
}

TEST_F(LevelLoaderTest, TowerPlacesWithoutASpawnerAreNamedAndTheRestStillRuns) {
    // Cleared before activation, because OnEnable reads the field once, at that moment.
    loader->_towerSpawner = nullptr;
    engine::testing::LogCapture log;
    loaderGo->SetActive(true);
    EXPECT_TRUE(log.Contains("the level has tower places but no tower spawner"));
    EXPECT_EQ(spawner->Items().Count(), 0);
    // The clock is set after the tower step, so 95 here proves that OnEnable went on past the
    // error.
    EXPECT_EQ(bootstrap->UIController->GameTime(), 95);
}

}  // namespace
