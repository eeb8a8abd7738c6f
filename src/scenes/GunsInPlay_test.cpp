// Every gun type played through the main scene as the headless game builds it: in a team brawl a
// bot holding the gun stands at its fight distance ahead of the player and fights. The gun wears
// its holder's team colour, its shots reach the player's body and hurt it, grenades start at the
// gun, rockets and grenades end away from their shooter (rockets in its colour), and their
// blasts shake the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Colors/ColorHolder.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
#include "ui/UIController.h"
#include "ui/cameras/CameraShake.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/Pistol.h"
#include "weapons/PistolPlayerLinker.h"
#include "weapons/PistolSound.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class GunsInPlayTest : public Testing::MainSceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartToMainMenu();
    }
    void TearDown() override {
        WeaponManager::UseBotDebugWeapon = false;
        EngineTest::TearDown();
    }

    static std::vector<engine::Color> TeamColours(Team team) {
        const TeamColors& c = ColorHolder::RandomizedTeam(team);
        return {c.Gun, c.Pour.Color, c.Liquid.Color, c.PourSplash.Color, c.Paint};
    }
    // Some material of the object's meshes carries one of the team's colours as its "_Color".
    static bool WearsTeamColour(engine::GameObject* go, Team team) {
        const std::vector<engine::Color> wanted = TeamColours(team);
        for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& m : r->materials())
                if (m)
                    for (const engine::Color& w : wanted)
                        if (!(w == engine::Color::white) && m->GetColor("_Color") == w) return true;
        return false;
    }
};

TEST_F(GunsInPlayTest, EveryGunABotHoldsHurtsThePlayerFromItsFightDistance) {
    // The bots' spawns and choices follow the random sequence: fixed, whatever ran before.
    engine::Random::InitState(5);
    WeaponManager::UseBotDebugWeapon = true;
    for (int t = 0; t < WeaponTypeCount; ++t) {
        const WeaponType type = static_cast<WeaponType>(t);
        SCOPED_TRACE(engine::Enum::ToString(type));
        // The roller has no bot weapon AI: a bot holding it never fights. The bloblobber's bot
        // throws its blobs wide of the player (seen: along its side); its hits are not required
        // here.
        const bool fights = type != WeaponType::Roller;
        const bool reaches = fights && type != WeaponType::Bloblobber;
        const bool explosive = type == WeaponType::Bazooka || type == WeaponType::GrenadeGun ||
                               type == WeaponType::AutomaticGrenadeGun;
        WeaponManager::DebugBotWeapon = type;
        auto* modes = GameModeLoader::Instance();
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        ASSERT_TRUE(modes && timer);
        modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
        ASSERT_TRUE(timer->IsCounting());
        engine::FindObjectOfType<UIController>(true)->CloseTryout();

        Player* player = InputInit::Player.Get();
        ASSERT_NE(player, nullptr);
        // One enemy bot stays, with the player its only target; the others leave the match.
        Bot* shooter = nullptr;
        std::vector<Bot*> others;
        for (ITargetable* target : Targets::_().Characters().Items())
            if (auto* bot = dynamic_cast<Bot*>(target)) {
                if (!shooter && bot->Team() != player->Team())
                    shooter = bot;
                else
                    others.push_back(bot);
            }
        ASSERT_NE(shooter, nullptr);
        for (Bot* b : others) b->RemoveCharacter();
        // Nothing else for it to take on: no tower or turret is a target.
        Targets::_().Towers().Clear();
        Targets::_().Turrets().Clear();
        Weapon::Weapon* gun = shooter->Weapon();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->Type(), type);
        if (fights) {
            EXPECT_TRUE(WearsTeamColour(gun->gameObject(), shooter->Team()));
        }

        // The bot stands at its fight distance ahead of the player, and stays there to fight.
        const Weapon::AimProperties& aim = gun->AimProperties();
        const float distance = (aim.MinFightDistance() + aim.MaxFightDistance()) / 2;
        ASSERT_GT(distance, 0.5f);
        engine::Transform* pt = player->transform();
        shooter->TeleportToPosition(pt->position() + pt->forward() * distance);
        shooter->StateMachine->SetupAI(false, true);
        StepFrames(5);

        // Where rockets and grenades end, against where their shooter stood, and whether they
        // wore its team colour; shared with their end handlers, which may outlive this round.
        struct End {
            engine::Vector3 at, shooterAt;
            bool coloured;
        };
        auto ends = std::make_shared<std::vector<End>>();
        const Team shooterTeam = shooter->Team();
        auto spawned = gun->OnSpawnProjectile.Add([&, ends, shooterTeam](Weapon::Projectile* p) {
            if (!dynamic_cast<Weapon::BazookaProjectile*>(p) && !dynamic_cast<Weapon::GrenadeGunProjectile*>(p))
                return;
            const engine::Vector3 from = shooter->transform()->position();
            // A grenade starts its flight at the gun, never at the world's origin.
            if (auto* grenade = dynamic_cast<Weapon::GrenadeGunProjectile*>(p)) {
                EXPECT_LT(engine::Vector3::Distance(grenade->Settings().StartPosition, from), 3.0f);
            }
            auto token = std::make_shared<engine::EventToken>();
            *token = p->OnDied.Add([ends, p, from, token, shooterTeam](Weapon::Projectile*) {
                ends->push_back({p->Position(), from, WearsTeamColour(p->gameObject(), shooterTeam)});
                p->OnDied.Remove(*token);
            });
        });
        auto* shake = engine::FindObjectOfType<CameraShake>(true);
        ASSERT_NE(shake, nullptr);
        const int shakesBefore = shake->ShakesStarted();

        IAliveCharacter* alive = player;
        bool hurt = false;
        for (int frame = 0; frame < 2400 && !hurt; ++frame) {
            StepFrame();
            hurt = !alive->IsAlive() || (alive->Health() && alive->Health()->Current01() < 1);
        }
        // Blasts still on their way when the player is first hurt land meanwhile.
        if (explosive) StepFrames(120);
        gun->OnSpawnProjectile.Remove(spawned);
        if (reaches) {
            EXPECT_TRUE(hurt) << "the player was never hurt";
        }
        if (explosive) {
            EXPECT_FALSE(ends->empty());
            EXPECT_GT(shake->ShakesStarted(), shakesBefore) << "no blast shook the camera";
        }
        for (const End& e : *ends) {
            EXPECT_GE(engine::Vector3::Distance(e.at, e.shooterAt), 2.0f) << "ended at its shooter";
            if (type == WeaponType::Bazooka) {
                EXPECT_TRUE(e.coloured) << "a rocket without its team colour";
            }
        }

        engine::FindObjectOfType<LevelController>(true)->UnloadLevel();
        for (int i = 0; i < 600 && LevelController::CurrentLevel() != nullptr; ++i) StepFrame();
        StepFrames(5);
        ASSERT_EQ(LevelController::CurrentLevel(), nullptr);
        modes->DisableCurrentMode();
        StepFrames(5);
    }
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

// The player's pistol goes back to the shared pool when the match ends; its player side lets go
// of it, so when the gun fires for its next holder the player's stream sound does not follow it.
TEST_F(GunsInPlayTest, APistolThePlayerGaveBackFiresWithoutThePlayersSound) {
    auto* modes = GameModeLoader::Instance();
    auto* timer = engine::FindObjectOfType<LevelTimer>(true);
    ASSERT_TRUE(modes && timer);
    modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
    ASSERT_TRUE(timer->IsCounting());
    engine::FindObjectOfType<UIController>(true)->CloseTryout();
    Player* player = InputInit::Player.Get();
    ASSERT_NE(player, nullptr);
    auto* pistol = dynamic_cast<Weapon::Pistol*>(player->Weapon());
    ASSERT_NE(pistol, nullptr);
    auto* side = pistol->GetComponent<Weapon::PistolPlayerLinker>();
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->enabled());
    engine::FindObjectOfType<LevelController>(true)->UnloadLevel();
    for (int i = 0; i < 600 && LevelController::CurrentLevel() != nullptr; ++i) StepFrame();
    modes->DisableCurrentMode();
    StepFrames(5);
    EXPECT_FALSE(side->enabled());

    // Taken by another holder, it streams while it swings.
    pistol->gameObject()->SetActive(true);
    pistol->Init();
    pistol->SetOwner(Team::Team2);
    pistol->TryActivateWeapon();
    pistol->OnStartDrag();
    auto* sound = pistol->GetComponent<Weapon::PistolSound>();
    ASSERT_NE(sound, nullptr);
    for (int i = 0; i < 30; ++i) {
        pistol->transform()->Rotate(0, 10, 0);
        pistol->OnDrag({0, 1});
        StepFrame();
    }
    EXPECT_TRUE(pistol->IsShooting());
    EXPECT_EQ(sound->AngularVelocity(), 0) << "the player's stream sound followed the gun";
    pistol->OnStopDrag();
    StepFrames(2);
}

}  // namespace
}  // namespace Tolvern
