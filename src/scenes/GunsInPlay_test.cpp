// Every gun type played through the main scene as the headless game builds it: in a team brawl a
// bot holding the gun fights the player from its fight distance. The gun wears its holder's team
// colour, rockets and grenades never end at their shooter, and the guns that reach the player
// from there hurt it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/Bot/Bot.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Colors/ColorHolder.h"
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
#include "ui/UIController.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class GunsInPlayTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
    void TearDown() override {
        WeaponManager::UseBotDebugWeapon = false;
        EngineTest::TearDown();
    }

    // Some material of the gun's meshes carries one of the team's colours as its "_Color".
    static bool WearsTeamColour(Weapon::Weapon* gun, Team team) {
        const TeamColors& c = ColorHolder::RandomizedTeam(team);
        const engine::Color wanted[] = {c.Gun, c.Pour.Color, c.Liquid.Color, c.PourSplash.Color, c.Paint};
        for (engine::MeshRenderer* r : gun->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& m : r->materials())
                if (m)
                    for (const engine::Color& w : wanted)
                        if (m->GetColor("_Color") == w && !(w == engine::Color::white)) return true;
        return false;
    }
};

TEST_F(GunsInPlayTest, EveryGunABotHoldsFightsThePlayer) {
    // The guns whose bot, standing at its fight distance, reaches the standing player.
    const WeaponType reaching[] = {WeaponType::SniperRifle, WeaponType::Bloblobber, WeaponType::GrenadeGun,
                                   WeaponType::ShotGun, WeaponType::AutomaticSniperRifle};
    WeaponManager::UseBotDebugWeapon = true;
    for (int t = 0; t < WeaponTypeCount; ++t) {
        const WeaponType type = static_cast<WeaponType>(t);
        SCOPED_TRACE(engine::Enum::ToString(type));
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
        // One enemy bot stays; the others leave the match.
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
        Weapon::Weapon* gun = shooter->Weapon();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->Type(), type);
        if (type != WeaponType::Roller) EXPECT_TRUE(WearsTeamColour(gun, shooter->Team()));

        // The bot stands at its fight distance ahead of the player.
        const Weapon::AimProperties& aim = gun->AimProperties();
        const float distance = (aim.MinFightDistance() + aim.MaxFightDistance()) / 2;
        ASSERT_GT(distance, 0.5f);
        engine::Transform* pt = player->transform();
        shooter->TeleportToPosition(pt->position() + pt->forward() * distance);
        StepFrames(5);

        // Where rockets and grenades end, against where they were aimed and their shooter stood.
        struct End {
            engine::Vector3 at, aimed, shooterAt;
        };
        // Shared with the projectiles' end handlers, which may outlive this round.
        auto ends = std::make_shared<std::vector<End>>();
        auto lastAimed = std::make_shared<engine::Vector3>();
        auto shot = gun->OnShoot.Add([lastAimed](engine::Vector3, engine::Vector3 to) { *lastAimed = to; });
        auto spawned = gun->OnSpawnProjectile.Add([&](Weapon::Projectile* p) {
            if (!dynamic_cast<Weapon::BazookaProjectile*>(p) && !dynamic_cast<Weapon::GrenadeGunProjectile*>(p))
                return;
            const engine::Vector3 from = shooter->transform()->position();
            auto token = std::make_shared<engine::EventToken>();
            *token = p->OnDied.Add([ends, lastAimed, p, from, token](Weapon::Projectile*) {
                ends->push_back({p->Position(), *lastAimed, from});
                p->OnDied.Remove(*token);
            });
        });

        IAliveCharacter* alive = player;
        bool hurt = false;
        for (int frame = 0; frame < 2400 && !hurt; ++frame) {
            StepFrame();
            hurt = !alive->IsAlive() || (alive->Health() && alive->Health()->Current01() < 1);
        }
        if (std::find(std::begin(reaching), std::end(reaching), type) != std::end(reaching))
            EXPECT_TRUE(hurt) << "the player was never hurt";
        for (const End& e : *ends)
            EXPECT_GE(engine::Vector3::Distance(e.at, e.shooterAt), 2.0f) << "ended at its shooter";
        gun->OnShoot.Remove(shot);
        gun->OnSpawnProjectile.Remove(spawned);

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
