// The main scene's player through whole team brawls: spawned on its team's point, moved by
// touches on its move stick, killed, counted and brought back on its team's point, and the
// same handlers in a second match.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "match/CharactersController.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/PlayerExtension.h"
#include "match/PlayerPoint.h"
#include "saves/GameTime.h"
#include "scenes/MatchPlayer.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "economy/GunSO.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class MatchPlayerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The player's gun choice, as the app starts it before the first scene.
        pistol._weaponType = WeaponType::Pistol;
        WeaponManager::Init({&pistol}, nullptr);
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        modes = GameModeLoader::Instance();
        timer = engine::FindObjectOfType<LevelTimer>(true);
        roster = CharactersController::Instance();
        ASSERT_TRUE(modes && timer && roster);
        player = InputInit::Player.Get();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    void StartMatch(float seconds) {
        modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        Run(900, [&] { return timer->IsCounting(); });
        ASSERT_TRUE(timer->IsCounting());
        timer->SetDuration(seconds);
    }
    // Offline the timer's end leaves for the menu once the level is gone.
    void EndMatch() {
        timer->SetDuration(0.1f);
        Run(600, [&] { return modes->CurrentMode() == nullptr && LevelController::CurrentLevel() == nullptr; });
        ASSERT_EQ(LevelController::CurrentLevel(), nullptr);
        StepFrames(5);
    }
    PlayerPoint* OwnPoint() const {
        for (PlayerPoint* p : LevelController::CurrentLevel()->SpawnPoints())
            if (p->Team() == player->Team()) return p;
        return nullptr;
    }
    float FlatDistanceToOwnPoint() const {
        engine::Vector3 d = player->transform()->position() - OwnPoint()->transform()->position();
        d.y = 0;
        return d.magnitude();
    }
    // Holds finger 3 on `path` and drags it by `offset` pixels for `frames` frames.
    void Drag(const char* path, engine::Vector2 offset, int frames) {
        std::optional<engine::Vector2> centre = engine::InputScript::CentreOf(engine::GameObject::Find(path));
        ASSERT_TRUE(centre) << path;
        engine::Input::BeginTouch(3, *centre);
        StepFrame();
        for (int i = 0; i < frames; ++i) {
            engine::Input::MoveTouch(3, *centre + offset);
            StepFrame();
        }
        engine::Input::EndTouch(3);
        StepFrame();
    }
    void Kill() {
        player->Health()->Drain(1e6f);
        ASSERT_GT(Run(30, [&] { return !player->IsAlive(); }), -1);
        ASSERT_FALSE(player->IsAlive());
    }

    GunSO pistol;
    GameModeLoader* modes = nullptr;
    LevelTimer* timer = nullptr;
    CharactersController* roster = nullptr;
    Player* player = nullptr;
};

TEST_F(MatchPlayerTest, ThePlayerSpawnsMovesDiesAndComesBackOnItsTeamsPoint) {
    StartMatch(60);
    ASSERT_TRUE(roster->CurrentCharacters.count(player->Team()));
    EXPECT_EQ(roster->CurrentCharacters[player->Team()][0], static_cast<ICharacter*>(player));
    EXPECT_TRUE(player->gameObject()->activeInHierarchy());
    EXPECT_TRUE(player->IsAlive());
    ASSERT_NE(OwnPoint(), nullptr);
    EXPECT_LT(FlatDistanceToOwnPoint(), 3.0f);

    // The mover turns the stick's (x, y) into the world's (-y, 0, x): a drag right walks +z.
    const engine::Vector3 before = player->transform()->position();
    Drag(Scenes::kMoveJoystickPath, {80, 0}, 40);
    const engine::Vector3 moved = player->transform()->position() - before;
    EXPECT_GT(moved.z, 2.0f);
    EXPECT_LT(std::abs(moved.x), moved.z);
    EXPECT_GT(FlatDistanceToOwnPoint(), 2.0f);

    Kill();
    EXPECT_EQ(PlayerExtension::PlayerDeathCount, 1);
    StepFrame();
    EXPECT_FALSE(player->gameObject()->activeSelf());
    // Offline: 1 s pause, then the 3 s countdown.
    const int frames = Run(600, [&] { return player->IsAlive(); });
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(player->gameObject()->activeInHierarchy());
    EXPECT_NEAR(frames, 4 * 60, 20);
    EXPECT_LT(FlatDistanceToOwnPoint(), 3.0f);
    EXPECT_EQ(logs().Count("RespawnPlayer"), 1);
}

// One set of the player's handlers however many matches: each death is handled and counted once
// and brings one respawn.
TEST_F(MatchPlayerTest, ASecondMatchKeepsOneSetOfThePlayersHandlers) {
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        StartMatch(60);
        EXPECT_EQ(PlayerExtension::PlayerDeathCount, 0);
        const int deaths = logs().Count("RespawnPlayer");
        Kill();
        StepFrame();
        EXPECT_EQ(logs().Count("RespawnPlayer"), deaths + 1);
        EXPECT_EQ(PlayerExtension::PlayerDeathCount, 1);
        Run(600, [&] { return player->IsAlive(); });
        EXPECT_TRUE(player->IsAlive());
        EndMatch();
    }
}

}  // namespace
}  // namespace Tolvern
