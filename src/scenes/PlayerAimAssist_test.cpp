// The player's tap-to-shoot in a team brawl of the main scene as the headless game builds it:
// a tap on the fight joystick, without a drag, turns the player to the nearest enemy and fires
// the aim-and-release gun in hand at it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "characters/Bot/Bot.h"
#include "characters/Character.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/storage/Resources.h"
#include "engine/time/Time.h"
#include "weapons/ProjectileHitHandler.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/text/Enum.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"
#include "weapons/IAimAssist.h"
#include "weapons/PlayerAimAssist.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponRecharge.h"
#include "ui/UIController.h"

namespace Tolvern {
namespace {

class PlayerAimAssistTest : public Testing::MainSceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartToMainMenu();
    }
    // A team brawl whose bots stand still where they spawned.
    Player* StartWith(WeaponType gun) {
        WeaponManager::SetPlayerWeapon(gun, false);
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
        if (!timer->IsCounting()) return nullptr;
        // Play starts with the try-weapon offer, which pauses the game: declined.
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* bot = dynamic_cast<Bot*>(t)) {
                bot->StateMachine->Stop();
                if (bot->AgentController) bot->AgentController->DisableAgent();
                bot->transform()->SetPosition(bot->transform()->position() + engine::Vector3(0, -60, 0));
            }
        return InputInit::Player.Get();
    }
    Bot* Enemy() {
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* bot = dynamic_cast<Bot*>(t); bot && bot->Team() != Team::Team1) return bot;
        return nullptr;
    }
    // A quick touch of the fight joystick, on the right half of the screen.
    void Tap() {
        const engine::Vector2 at(engine::Screen::width * 0.75f, engine::Screen::height * 0.5f);
        engine::Input::BeginTouch(1, at);
        StepFrame();
        engine::Input::EndTouch(1);
        StepFrame();
    }
};

// For each aim-and-release gun: an enemy standing to the player's right is turned to and hit
// by a tap; the gun has fired (its recharge runs) and the assisted shot is over.
TEST_F(PlayerAimAssistTest, ATapTurnsToTheEnemyAndHitsIt) {
    const WeaponType guns[] = {WeaponType::SniperRifle, WeaponType::ShotGun, WeaponType::Bazooka,
                               WeaponType::AutomaticSniperRifle};
    for (WeaponType type : guns) {
        SCOPED_TRACE(engine::Enum::ToString(type));
        Player* player = StartWith(type);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->Weapon()->Type(), type);
        ASSERT_NE(player->AimAssist(), nullptr);
        Bot* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        const engine::Vector3 at = player->transform()->position();
        const engine::Vector3 right = player->transform()->right();
        enemy->transform()->SetPosition(at + right * 5);
        StepFrame();
        const float before = enemy->Health()->Current01();
        Tap();
        ASSERT_TRUE(player->IsAimAssist() || player->Weapon()->WeaponRecharge()->IsRecharged == false);
        StepFrames(90);
        EXPECT_FALSE(player->IsAimAssist());
        EXPECT_LT(enemy->Health()->Current01(), before);
        EXPECT_GT(engine::Vector3::Dot(player->transform()->forward(), right), 0.9f);
        GameModeLoader::Instance()->DisableCurrentMode();
        engine::FindObjectOfType<LevelController>(true)->UnloadLevel();
        for (int i = 0; i < 600 && LevelController::CurrentLevel() != nullptr; ++i) StepFrame();
        StepFrames(5);
    }
}

// A target straight ahead gives the shotgun's turn no length: the shot goes off on the next
// frame, also while the game is paused (time scale 0, as under the try-out panel), and the
// assisted shot does not stay under way.
TEST_F(PlayerAimAssistTest, AShotStraightAheadFiresAtTimeScaleZero) {
    Player* player = StartWith(WeaponType::ShotGun);
    ASSERT_NE(player, nullptr);
    Bot* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->transform()->SetPosition(player->transform()->position() + player->transform()->forward() * 5);
    StepFrame();
    SetTimeScale(0);
    Tap();
    StepFrames(2);
    EXPECT_FALSE(player->IsAimAssist());
    EXPECT_FALSE(player->Weapon()->WeaponRecharge()->IsRecharged);  // it fired
    SetTimeScale(1);
}

// The bundled script's taps through the main scene: from the menu's battle button, a player whose
// chosen gun is the sniper rifle fires it by quick taps on the fight stick alone, each shot
// assisted, and hits enemies with it.
TEST_F(PlayerAimAssistTest, TheBundledScriptFiresByTapsAndHits) {
    // The bots' spawns and roaming follow the random sequence: fixed here, so the match does not
    // depend on which tests ran before.
    engine::Random::InitState(1);
    WeaponManager::SetPlayerWeapon(WeaponType::SniperRifle, false);
    engine::InputScript script;
    // The script's times count from the game's start; this run is a little later.
    const double start = engine::Time::unscaledTimeAsDouble();
    std::string text;
    std::istringstream lines(engine::Resources::ReadAllText("input/aim-assist.txt"));
    int depth = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        // Times inside a repeat block are relative to it.
        if (depth == 0 && line != "end")
            line = std::to_string(std::stod(line.substr(0, blank)) + start) + line.substr(blank);
        if (line.find(" repeat ") != std::string::npos) ++depth;
        if (line == "end") --depth;
        text += line + "\n";
    }
    ASSERT_FALSE(script.Parse(text).has_value());

    int shots = 0, hits = 0;
    Weapon::Weapon* followed = nullptr;
    engine::EventToken shotToken{}, hitToken{};
    auto follow = [&] {
        Player* player = InputInit::Player.Get();
        Weapon::Weapon* gun = player ? player->Weapon() : nullptr;
        if (!gun || gun == followed || gun->Type() != WeaponType::SniperRifle) return;
        followed = gun;
        shotToken = gun->OnShoot.Add([&](engine::Vector3, engine::Vector3) { ++shots; });
        if (auto* handler = gun->GetComponent<Weapon::ProjectileHitHandler>())
            hitToken = handler->OnCharacterHit.AddListener([&](Weapon::Projectile*, engine::GameObject* victim) {
                auto* c = victim ? victim->GetComponentInParent<Character>() : nullptr;
                if (c && c->Team() != Team::Team1) ++hits;
            });
    };
    const double end = start + 115;
    while (engine::Time::unscaledTimeAsDouble() < end) {
        script.Play(engine::Time::unscaledTimeAsDouble() + 1.0 / 60);
        StepFrame();
        follow();
    }
    if (auto line = logs().Find("Input script")) ADD_FAILURE() << line->text;
    EXPECT_FALSE(script.failed());
    ASSERT_NE(followed, nullptr) << "the player never held the sniper rifle";
    followed->OnShoot.Remove(shotToken);
    if (auto* handler = followed->GetComponent<Weapon::ProjectileHitHandler>()) handler->OnCharacterHit.RemoveListener(hitToken);
    EXPECT_GT(shots, 5);
    EXPECT_GT(hits, 0);
}

}  // namespace
}  // namespace Tolvern
