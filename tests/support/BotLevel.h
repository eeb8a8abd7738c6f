/*
 * Sets up shared game state for a bot test, builds the level and registers a bot template; a test
 * then spawns bots from it, steps frames and reads back states and call counts. The weapon AI
 * factory is patched so that pistol AIs add to one counter set owned by the fixture, and each
 * bot's gun comes from a holster with a single fixed weapon. Much of what set-up changes is
 * static, so tear-down puts it back or empties it before the engine itself is reset.
 */
#pragma once
// A probe level for bots: the bot probe level (100 × 100 floor, a wall with an under-swim link,
// a plateau with a jump-down link) with its navigation mesh, move points in both halves, the
// team-brawl provider drawing places only, a recording weapon AI for the pistol, and a bot
// template with one plain gun and a swimmer whose own-paint answer the test sets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/Character.h"
#include "characters/IHealth.h"
#include "characters/Player/Swimmer.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "engine/math/Random.h"
#include "economy/ShopItem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "match/TowersObserver.h"
#include "scenes/BotProbeLevel.h"
#include "scenes/BotTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "support/EngineTest.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAIFactory.h"

namespace engine::testing {

// Hands out the same gun whatever weapon type is asked for, and keeps it when told to disable. The
// gun is null until BuildBot fills it in.
class BotGunHolster : public Behaviour, public Tolvern::Weapon::IWeaponProvider {
public:
    Tolvern::Weapon::Weapon* gun = nullptr;
    Tolvern::Weapon::Weapon* SwitchTo(Tolvern::WeaponType) override { return gun; }
    void DisableCurrentWeapon() override {}
};

// Own paint under the bot when the test says so.
class ScriptedSwimmer : public Tolvern::Swimmer {
public:
    bool ownPaint = false;
    // Both conditions must hold: the base class's own permission still counts, so setting ownPaint
    // alone doesn't force a swim.
    bool CanSwim() override { return IsCanSwim() && ownPaint; }
};

// Counts the calls the brain makes.
struct AiCalls {
    std::map<std::string, int> n;
    // Looks up with find, so reading works on a const object and adds no entry. A key that was
    // never counted reads as 0, and so does a misspelt one; use the exact strings from
    // RecordingAI.
    int operator[](const std::string& k) const {
        auto it = n.find(k);
        return it == n.end() ? 0 : it->second;
    }
};
// Each callback adds one under its own key, so two BotStartJump calls make ai["jump"] equal 2. The
// counter set is borrowed and must outlive this object.
class RecordingAI : public Tolvern::Weapon::IWeaponAI {
public:
    explicit RecordingAI(AiCalls* c) : c_(c) {}
    void BotStartRun() override { ++c_->n["run"]; }
    void BotStartJump() override { ++c_->n["jump"]; }
    void BotStartFight() override { ++c_->n["fight"]; }
    void BotStopFight() override { ++c_->n["stopFight"]; }
    void BotStartUnderSwim() override { ++c_->n["underSwim"]; }
    void BotStartHeal() override { ++c_->n["heal"]; }
    void BotDead() override { ++c_->n["dead"]; }
    void BotSpawned() override { ++c_->n["spawned"]; }
    void UpdateAI() override { ++c_->n["update"]; }

private:
    AiCalls* c_;
};

// A target to fight: an enemy standing still.
struct FightDummy : Tolvern::ITargetable {
    Tolvern::Team team = Tolvern::Team::Team2;
    Vector3 position;
    bool alive = true;
    Tolvern::Team Team() override { return team; }
    // The asking team is ignored, so a living dummy is a valid target even for its own team.
    // Setting alive to false withdraws it without removing the object.
    bool CanBeTargetForTeam(Tolvern::Team) override { return alive; }
    Tolvern::TargetType GetTargetType() override { return Tolvern::TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    Vector3 GetTargetPosition() override { return position; }
};

class BotLevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tolvern::ShopItem::ClearDatabase();
        catalogue_.Enable();
        Tolvern::ColorHolder::LoadDefault();
        // The seed is set before the colours are drawn, so whatever RanndomizeColors takes from
        // this generator repeats from run to run.
        engine::Random::InitState(7);
        Tolvern::ColorHolder::RanndomizeColors(4);
        Tolvern::FlagHolder::LoadDefault();
        Tolvern::Targets::_().ClearAllTargets();
        // Both tables hold 100 equal entries, so any entry picked from them gives RandomP.
        Tolvern::MainTargetChance::SetTables(std::vector<Tolvern::TargetType>(100, Tolvern::TargetType::RandomP),
                                             std::vector<Tolvern::TargetType>(100, Tolvern::TargetType::RandomP));
        auto provider = std::make_unique<Tolvern::TeamBrawlTargetAI>(Tolvern::Targets::_());
        provider->SetPlayerTeam(Tolvern::Team::Team1);
        Tolvern::TargetProvider::SetCurrent(std::move(provider));
        auto& makers = Tolvern::Weapon::WeaponAIFactory::_list();
        auto found = makers.find(Tolvern::WeaponType::Pistol);
        // Stays empty when no pistol maker was registered; TearDown uses that to choose between
        // restoring the old maker and erasing the entry.
        if (found != makers.end()) savedMaker_ = found->second;
        // The maker captures the fixture, and all the AIs it makes share `ai`, so with several
        // bots the counts are sums over all of them.
        makers[Tolvern::WeaponType::Pistol] = [this](Tolvern::ICharacterAI*) {
            return std::make_unique<RecordingAI>(&ai);
        };
        level = Tolvern::Scenes::BuildBotProbeLevel();
        for (Vector3 p : {Vector3(-30, 0, -30), Vector3(-30, 0, 30), Vector3(30, 0, 30), Vector3(30, 0, 0),
                          Vector3(-20, 0, 0)}) {
            auto* go = GameObject::Create("MovePoint");
            go->transform()->SetPosition(p);
            Tolvern::Targets::_().MovePoints().Add(go->AddComponent<Tolvern::MovePoint>());
        }
        Templates::Register("ProbeBot", [this] { return BuildBot(); });
    }
    // Undoes the static changes first and calls the base last, mirroring SetUp. The pistol maker
    // and the character and tower events outlive a fixture, so lambdas that captured this one must
    // not stay in them.
    void TearDown() override {
        auto& makers = Tolvern::Weapon::WeaponAIFactory::_list();
        if (savedMaker_) makers[Tolvern::WeaponType::Pistol] = savedMaker_;
        else makers.erase(Tolvern::WeaponType::Pistol);
        Tolvern::Targets::_().ClearAllTargets();
        Tolvern::TargetProvider::SetCurrent(nullptr);
        Tolvern::MainTargetChance::SetTables({}, {});
        Tolvern::Character::OnCharacterAdded.Clear();
        Tolvern::TowersObserver::OnTowerInjured.Clear();
        Tolvern::ShopItem::ClearDatabase();
        EngineTest::TearDown();
    }

    // Runs as the "ProbeBot" template builder. The holster and swimmer are supplied as callbacks,
    // which BuildBotTemplate gets along with the other default options.
    GameObject* BuildBot() {
        Tolvern::Scenes::BotTemplateOptions options;
        options.addHolster = [this](GameObject* r) -> Object* {
            auto* holsterGo = GameObject::Create("Holster");
            holsterGo->transform()->SetParent(r->transform(), false);
            auto* holster = holsterGo->AddComponent<BotGunHolster>();
            auto* gunGo = GameObject::Create("Gun");
            gunGo->transform()->SetParent(holsterGo->transform(), false);
            holster->gun = gunGo->AddComponent<Tolvern::Weapon::Weapon>();
            // A reference, so the settings below land in the gun itself and not in a copy.
            auto& aim = holster->gun->_aimProperties;
            // Taken when the builder runs, so a test that wants another range must set
            // detectDistance before the template is built. The default of 12 leaves the fight
            // distances, 4 to 6, well inside it.
            aim.DetectDistance = detectDistance;
            aim.MinYOffset = -5;
            aim.MaxYOffset = 5;
            aim._minFightDistance = 4;
            aim._maxFightDistance = 6;
            return holster;
        };
        options.addSwimmer = [](GameObject* r, Tolvern::Bot*) -> Tolvern::Swimmer* {
            auto* go = GameObject::Create("Swimmer");
            go->transform()->SetParent(r->transform(), false);
            return go->AddComponent<ScriptedSwimmer>();
        };
        return Tolvern::Scenes::BuildBotTemplate(options);
    }

    // A bot of `team` spawned and enabled at `at`, the way the roster does it.
    Tolvern::Bot* SpawnBot(Vector3 at, Tolvern::Team team = Tolvern::Team::Team1) {
        auto* bot = Instantiate(Template("ProbeBot"))->GetComponent<Tolvern::Bot>();
        Enable(bot, at, team);
        return bot;
    }
    // Makes a new spawn point on every call, then sets the maximum health, spawns and enables, in
    // that order. The default Team1 is also the provider's player team, while FightDummy starts on
    // Team2, so the defaults give opponents.
    void Enable(Tolvern::Bot* bot, Vector3 at, Tolvern::Team team = Tolvern::Team::Team1) {
        auto* pointGo = GameObject::Create("Point");
        pointGo->transform()->SetPosition(at);
        auto* point = pointGo->AddComponent<Tolvern::PlayerPoint>();
        point->_randomizePosition = false;
        point->SetTeam(team);
        bot->Health()->SetMaxHealth(100);
        bot->Spawn(point, nullptr, 0);
        bot->EnableCharacter();
    }
    // The cast is unchecked: it holds for bots from BuildBot, whose swimmer is a ScriptedSwimmer.
    // A bot built another way must not be passed in.
    static ScriptedSwimmer* SwimmerOf(Tolvern::Bot* b) { return static_cast<ScriptedSwimmer*>(b->Swimmer()); }
    static std::string State(Tolvern::Bot* b) {
        auto* s = b->StateMachine->CurrentState();
        return s ? s->ToString() : "none";
    }
    // Frames until `pred` holds (at most `limit`); -1 when it never does.
    template <class P>
    int StepUntil(P pred, int limit) {
        // A frame runs before each check, so a condition that already holds still costs one frame
        // and returns 1. One that first holds after the third frame returns 3; a limit of 0 steps
        // nothing and returns -1.
        for (int i = 1; i <= limit; ++i) {
            StepFrame();
            if (pred()) return i;
        }
        return -1;
    }

    AiCalls ai;
    float detectDistance = 12;
    Tolvern::Scenes::BotProbeLevel level;

private:
    Tolvern::Weapon::WeaponAIFactory::Maker savedMaker_;
    Tolvern::Scenes::SkinCatalogue catalogue_;
};

}  // namespace engine::testing
