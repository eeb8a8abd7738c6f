// Every gun a bot can be given, in a team brawl of the main scene as the headless game builds
// it: the bots take it from the shared pool, their AI fires it, and its shots paint the level
// and hurt characters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>

#include "characters/Bot/Bot.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/net/Reachability.h"
#include "engine/text/Enum.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "match/CharactersController.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "paint/PaintCalculate.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponManager.h"
#include "ui/UIController.h"

namespace Tolvern {
namespace {

class BotGunsTest : public Testing::MainSceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartToMainMenu();
    }
};

// With the developer bot gun set to each type in turn, every bot of the brawl holds that gun,
// fires it, and within a minute of play its shots have painted territory and damaged
// characters; no rocket or grenade ends at the bot that fired it. The whole table is played
// twice: after the second match of a type every pooled gun has the listeners it had after the
// first, and the bot beams are all back in the aim registry.
TEST_F(BotGunsTest, BotsFireEveryGunTheyCanBeGiven) {
    const WeaponType cases[] = {
        WeaponType::Pistol,         WeaponType::MachineGun,          WeaponType::SniperRifle, WeaponType::Bazooka,
        WeaponType::Bloblobber,     WeaponType::GrenadeGun,          WeaponType::AutomaticRifle,
        WeaponType::ShotGun,        WeaponType::TommyGun,            WeaponType::AutomaticGrenadeGun,
        WeaponType::BigBlobber,     WeaponType::AutomaticSniperRifle,
    };
    WeaponManager::UseBotDebugWeapon = true;
    struct Counts {
        int start, stop, shot, spawn, disable;
        bool operator==(const Counts&) const = default;
    };
    std::map<Tolvern::Weapon::Weapon*, Counts> afterFirst;
    // The bot beam pools only grow in the first round, as bots take beams and give them back;
    // after every match of the second round they hold all of them again.
    std::pair<int, int> aimsAfterFirst{0, 0};
    for (int round = 0; round < 2; ++round)
    for (const WeaponType type : cases) {
        SCOPED_TRACE(engine::Enum::ToString(type) + " round " + std::to_string(round));
        WeaponManager::DebugBotWeapon = type;
        auto* modes = GameModeLoader::Instance();
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        ASSERT_TRUE(modes && timer);
        modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
        ASSERT_TRUE(timer->IsCounting());
        // Play starts with the try-weapon offer, which pauses the game: declined.
        engine::FindObjectOfType<UIController>(true)->CloseTryout();

        std::vector<Bot*> bots;
        int shots = 0;
        struct Listening {
            Tolvern::Weapon::Weapon* gun;
            engine::EventToken shot, start, spawn;
        };
        // Rockets and grenades that ended within 2 units of the bot that fired them with no
        // other character near to have stopped them; shared with the end handlers, which may
        // outlive this round.
        auto atShooter = std::make_shared<int>(0);
        std::vector<Listening> listening;
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* bot = dynamic_cast<Bot*>(t)) {
                bots.push_back(bot);
                ASSERT_NE(bot->Weapon(), nullptr);
                EXPECT_EQ(bot->Weapon()->Type(), type);
                // A shot, or for the stream guns the start of a stream.
                Tolvern::Weapon::Weapon* gun = bot->Weapon();
                auto spawn = gun->OnSpawnProjectile.Add([bot, atShooter](Tolvern::Weapon::Projectile* p) {
                    if (!dynamic_cast<Tolvern::Weapon::BazookaProjectile*>(p) &&
                        !dynamic_cast<Tolvern::Weapon::GrenadeGunProjectile*>(p))
                        return;
                    const engine::Vector3 from = bot->transform()->position();
                    auto token = std::make_shared<engine::EventToken>();
                    *token = p->OnDied.Add([bot, p, from, token, atShooter](Tolvern::Weapon::Projectile*) {
                        // Near its shooter with nobody else there to have stopped it.
                        const engine::Vector3 at = p->Position();
                        bool someoneElse = false;
                        for (ITargetable* t : Targets::_().Characters().Items())
                            if (auto* c = dynamic_cast<engine::Component*>(t); c && t != static_cast<ITargetable*>(bot))
                                someoneElse = someoneElse || engine::Vector3::Distance(c->transform()->position(), at) < 3;
                        // A grenade may be aimed that near (the automatic gun scatters its landings).
                        auto* grenade = dynamic_cast<Tolvern::Weapon::GrenadeGunProjectile*>(p);
                        const bool aimedThere =
                            grenade && engine::Vector3::Distance(grenade->Settings().EndPosition, from) < 2.5f;
                        if (engine::Vector3::Distance(at, from) < 2 && !someoneElse && !aimedThere) ++*atShooter;
                        p->OnDied.Remove(*token);
                    });
                });
                listening.push_back({gun, gun->OnShoot.Add([&](engine::Vector3, engine::Vector3) { ++shots; }),
                                     gun->OnStartShoot.Add([&] { ++shots; }), spawn});
            }
        ASSERT_EQ(bots.size(), 19u);
        auto* paint = engine::FindObjectOfType<PaintCalculate>(true);
        ASSERT_NE(paint, nullptr);
        auto painted = [&] {
            paint->CalculatePaint();
            const auto& a = paint->PaintAmount();
            return std::accumulate(a.begin(), a.end(), 0);
        };
        auto hurt = [&] {
            int n = 0;
            for (ITargetable* t : Targets::_().Characters().Items())
                if (auto* ch = dynamic_cast<ICharacter*>(t))
                    if (auto* alive = dynamic_cast<IAliveCharacter*>(ch))
                        n += !alive->IsAlive() || (alive->Health() && alive->Health()->Current01() < 1);
            return n;
        };
        int frames = 0, hurtSeen = 0;
        for (; frames < 3600; ++frames) {
            StepFrame();
            if (frames % 30 != 0) continue;
            hurtSeen = std::max(hurtSeen, hurt());
            if (shots > 0 && painted() > 0 && hurtSeen > 0) break;
        }
        EXPECT_GT(shots, 0);
        EXPECT_GT(painted(), 0);
        EXPECT_GT(hurtSeen, 0);
        EXPECT_EQ(*atShooter, 0);
        // The guns go back to the shared pool: no listener of this round stays on them.
        for (const Listening& l : listening) {
            l.gun->OnShoot.Remove(l.shot);
            l.gun->OnStartShoot.Remove(l.start);
            l.gun->OnSpawnProjectile.Remove(l.spawn);
        }
        // Back to the menu for the next gun.
        engine::FindObjectOfType<LevelController>(true)->UnloadLevel();
        for (int i = 0; i < 600 && LevelController::CurrentLevel() != nullptr; ++i) StepFrame();
        StepFrames(5);
        ASSERT_EQ(LevelController::CurrentLevel(), nullptr);
        modes->DisableCurrentMode();
        StepFrames(5);
        for (Tolvern::Weapon::Weapon* gun : engine::FindObjectsOfType<Tolvern::Weapon::Weapon>(true)) {
            if (gun->Type() != type) continue;
            const Counts now{gun->OnStartShoot.Count(), gun->OnStopShoot.Count(), gun->OnShoot.Count(),
                             gun->OnSpawnProjectile.Count(), gun->OnDisableWeapon.Count()};
            if (round == 0) {
                afterFirst[gun] = now;
            } else if (afterFirst.count(gun)) {
                EXPECT_TRUE(afterFirst[gun] == now) << gun->gameObject()->name();
            }
        }
        ASSERT_NE(Tolvern::Weapon::WeaponAim::SniperRifleBotAimPool, nullptr);
        const std::pair<int, int> aims{Tolvern::Weapon::WeaponAim::SniperRifleBotAimPool->Count(),
                                       Tolvern::Weapon::WeaponAim::AutomaticSniperRifleBotAimPool->Count()};
        if (round == 0) {
            aimsAfterFirst = aims;
        } else {
            EXPECT_EQ(aims, aimsAfterFirst);  // every bot beam taken was given back
        }
    }
}

}  // namespace
}  // namespace Tolvern
