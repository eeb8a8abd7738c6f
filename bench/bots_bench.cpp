// Bots on the probe level (100 × 100, 5,000 floor triangles, a wall crossed by an under-swim
// link, a plateau with a jump-down link): crowd step, a path across the level, the bots'
// brains, the mesh build and a minute of roaming. Each figure has a reference measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/IHealth.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "economy/ShopItem.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "scenes/BotProbeLevel.h"
#include "scenes/BotTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "scenes/Startup.h"
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAIFactory.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kBots = 11;

class Holster : public Behaviour, public Tolvern::Weapon::IWeaponProvider {
public:
    Tolvern::Weapon::Weapon* gun = nullptr;
    Tolvern::Weapon::Weapon* SwitchTo(Tolvern::WeaponType) override { return gun; }
    void DisableCurrentWeapon() override {}
};

Vector3 Spot(int i) {
    float x = (i % 2 ? 1.0f : -1.0f) * (10 + 3.0f * static_cast<float>(i));
    float z = -40 + 7.0f * static_cast<float>(i);
    return {x, 0, z};
}

struct World {
    Tolvern::Scenes::BotProbeLevel level;
    std::unique_ptr<Tolvern::Scenes::SkinCatalogue> catalogue;
};

World MakeWorld() {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    World w;
    w.level = Tolvern::Scenes::BuildBotProbeLevel();
    return w;
}

// A crowd of bare agents walking back and forth across the level.
std::vector<NavMeshAgent*> Agents(int n) {
    std::vector<NavMeshAgent*> out;
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("agent");
        go->transform()->SetPosition(Spot(i));
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 10;
        a->acceleration = 40;
        a->autoTraverseOffMeshLink = true;  // nobody carries bare agents over links
        out.push_back(a);
    }
    return out;
}

// A new destination on the other side once an agent is within `near` of its own.
void KeepWalking(const std::vector<NavMeshAgent*>& agents, float near = 2) {
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        if (!a->pathPending() && a->remainingDistance() < near) {
            Vector3 p = a->transform()->position();
            a->SetDestination(Vector3(p.x < 0 ? 40.0f : -40.0f, 0, Spot(static_cast<int>(i) + 3).z));
        }
    }
}

void BM_CrowdStep11Agents(benchmark::State& state) {
    World w = MakeWorld();
    auto agents = Agents(kBots);
    for (int f = 0; f < 120; ++f) KeepWalking(agents), FrameLoop::Step(kDt);
    long long allocs = 0;
    for (auto _ : state) {
        long long before = bench::allocations.load();
        NavMeshAgent::UpdateAll(static_cast<float>(kDt));
        allocs += bench::allocations.load() - before;
        state.PauseTiming();
        KeepWalking(agents);
        NavMeshAgent::PlanAll();
        state.ResumeTiming();
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_CrowdStep11Agents)->Unit(benchmark::kMicrosecond);

// Reference: the same crowd step with one agent.
void BM_CrowdStep1Agent(benchmark::State& state) {
    World w = MakeWorld();
    auto agents = Agents(1);
    for (int f = 0; f < 120; ++f) KeepWalking(agents), FrameLoop::Step(kDt);
    for (auto _ : state) {
        NavMeshAgent::UpdateAll(static_cast<float>(kDt));
        state.PauseTiming();
        KeepWalking(agents);
        NavMeshAgent::PlanAll();
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_CrowdStep1Agent)->Unit(benchmark::kMicrosecond);

// A plan from one corner to the other, through the under-swim link (about 100 units).
void BM_PathAcrossTheLevel(benchmark::State& state) {
    World w = MakeWorld();
    auto agents = Agents(1);
    NavMeshAgent* a = agents[0];
    a->Warp({-45, 0, -45});
    for (auto _ : state) {
        a->SetDestination({45, 0, 45});
        NavMeshAgent::PlanAll();
    }
    Engine::Reset();
}
BENCHMARK(BM_PathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// Reference: a plan of about 10 units in the open.
void BM_PathTenUnits(benchmark::State& state) {
    World w = MakeWorld();
    auto agents = Agents(1);
    NavMeshAgent* a = agents[0];
    a->Warp({-30, 0, -30});
    for (auto _ : state) {
        a->SetDestination({-23, 0, -23});
        NavMeshAgent::PlanAll();
    }
    Engine::Reset();
}
BENCHMARK(BM_PathTenUnits)->Unit(benchmark::kMicrosecond);

// The match world of the bots: the target registries, the provider, the template.
struct BotWorld {
    World w;
    std::vector<Tolvern::Bot*> bots;
};

void SetUpMatch(BotWorld& bw, int n) {
    Tolvern::ShopItem::ClearDatabase();
    bw.w.catalogue = std::make_unique<Tolvern::Scenes::SkinCatalogue>();
    bw.w.catalogue->Enable();
    Tolvern::FlagHolder::LoadDefault();
    Tolvern::ColorHolder::LoadDefault();
    Random::InitState(7);
    Tolvern::ColorHolder::RanndomizeColors(4);
    Tolvern::Targets::_().ClearAllTargets();
    Tolvern::MainTargetChance::SetTables(std::vector<Tolvern::TargetType>(100, Tolvern::TargetType::RandomP),
                                         std::vector<Tolvern::TargetType>(100, Tolvern::TargetType::RandomP));
    Tolvern::TargetProvider::SetCurrent(std::make_unique<Tolvern::TeamBrawlTargetAI>(Tolvern::Targets::_()));
    Tolvern::Weapon::WeaponAIFactory::_list()[Tolvern::WeaponType::Pistol] = [](Tolvern::ICharacterAI*) {
        return std::make_unique<Tolvern::Weapon::EmptyWeaponAI>();
    };
    for (int i = 0; i < 8; ++i) {
        auto* go = GameObject::Create("MovePoint");
        go->transform()->SetPosition(Spot(i + 1));
        Tolvern::Targets::_().MovePoints().Add(go->AddComponent<Tolvern::MovePoint>());
    }
    Templates::Register("BenchBot", [] {
        Tolvern::Scenes::BotTemplateOptions o;
        o.addHolster = [](GameObject* r) -> Object* {
            auto* hg = GameObject::Create("Holster");
            hg->transform()->SetParent(r->transform(), false);
            auto* h = hg->AddComponent<Holster>();
            auto* gg = GameObject::Create("Gun");
            gg->transform()->SetParent(hg->transform(), false);
            h->gun = gg->AddComponent<Tolvern::Weapon::Weapon>();
            h->gun->_aimProperties.DetectDistance = 12;
            h->gun->_aimProperties.MinYOffset = -5;
            h->gun->_aimProperties.MaxYOffset = 5;
            return h;
        };
        return Tolvern::Scenes::BuildBotTemplate(o);
    });
    for (int i = 0; i < n; ++i) {
        auto* bot = Instantiate(Template("BenchBot"))->GetComponent<Tolvern::Bot>();
        auto* pg = GameObject::Create("Point");
        pg->transform()->SetPosition(Spot(i));
        auto* point = pg->AddComponent<Tolvern::PlayerPoint>();
        point->_randomizePosition = false;
        point->SetTeam(i % 2 ? Tolvern::Team::Team2 : Tolvern::Team::Team1);
        bot->Health()->SetMaxHealth(100);
        bot->Spawn(point, nullptr, 0);
        bot->EnableCharacter();
        Tolvern::Targets::_().Characters().Add(bot);
        bw.bots.push_back(bot);
    }
}

void TearDownMatch() {
    Tolvern::Targets::_().ClearAllTargets();
    Tolvern::TargetProvider::SetCurrent(nullptr);
    Tolvern::MainTargetChance::SetTables({}, {});
    Tolvern::Weapon::WeaponAIFactory::_list().erase(Tolvern::WeaponType::Pistol);
    Engine::Reset();
}

// A whole frame with eleven bots; the brains' share is this minus the bare-agents frame below.
void BM_Frame11Bots(benchmark::State& state) {
    BotWorld bw{MakeWorld(), {}};
    SetUpMatch(bw, kBots);
    for (int f = 0; f < 120; ++f) FrameLoop::Step(kDt);
    for (auto _ : state) FrameLoop::Step(kDt);
    TearDownMatch();
}
BENCHMARK(BM_Frame11Bots)->Unit(benchmark::kMicrosecond);

// The brains alone: each bot's per-frame calls (state-machine tick, target bookkeeping, the
// bot's own update with its locomotion blend), made once more between frames; the frames
// themselves are not timed.
void BM_Brains11Bots(benchmark::State& state) {
    BotWorld bw{MakeWorld(), {}};
    SetUpMatch(bw, kBots);
    for (int f = 0; f < 120; ++f) FrameLoop::Step(kDt);
    long long allocs = 0;
    for (auto _ : state) {
        long long before = bench::allocations.load();
        for (Tolvern::Bot* b : bw.bots) {
            b->StateMachine->Update();
            b->BotTarget()->Update();
            b->Update();
        }
        allocs += bench::allocations.load() - before;
        state.PauseTiming();
        FrameLoop::Step(kDt);
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    TearDownMatch();
}
BENCHMARK(BM_Brains11Bots)->Unit(benchmark::kMicrosecond);

// Reference: a whole frame with eleven bare agents walking (navigation and the frame loop).
void BM_Frame11BareAgents(benchmark::State& state) {
    World w = MakeWorld();
    auto agents = Agents(kBots);
    // Stopping short like running bots, and sent on before they halt.
    for (auto* a : agents) a->stoppingDistance = 9;
    for (int f = 0; f < 120; ++f) KeepWalking(agents, 12), FrameLoop::Step(kDt);
    for (auto _ : state) {
        FrameLoop::Step(kDt);
        state.PauseTiming();
        KeepWalking(agents, 12);
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_Frame11BareAgents)->Unit(benchmark::kMicrosecond);

void BM_MeshBuildProbeLevel(benchmark::State& state) {
    World w = MakeWorld();
    std::vector<Vector3> v;
    std::vector<int> t;
    NavMeshBuilder::CollectGeometry(LayerMask::kEverything, v, t);
    std::vector<OffMeshLinkDef> links;
    OffMeshLink::Collect(links);
    state.counters["triangles"] = static_cast<double>(t.size() / 3);
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Build(v, t, {}, links));
    Engine::Reset();
}
BENCHMARK(BM_MeshBuildProbeLevel)->Unit(benchmark::kMillisecond);

// Reference: collecting the level's triangles from its colliders.
void BM_CollectProbeLevelGeometry(benchmark::State& state) {
    World w = MakeWorld();
    for (auto _ : state) {
        std::vector<Vector3> v;
        std::vector<int> t;
        NavMeshBuilder::CollectGeometry(LayerMask::kEverything, v, t);
        benchmark::DoNotOptimize(t.data());
    }
    Engine::Reset();
}
BENCHMARK(BM_CollectProbeLevelGeometry)->Unit(benchmark::kMillisecond);

// Eleven bots roaming for 60 s of game time at 1/60 s steps; real time is 60 s.
void BM_MinuteOfRoaming11Bots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BotWorld bw{MakeWorld(), {}};
        SetUpMatch(bw, kBots);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < 60 * 60; ++f) FrameLoop::Step(kDt);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["times_real_time"] = 60.0 / wall;
        state.PauseTiming();
        TearDownMatch();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MinuteOfRoaming11Bots)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
