// The pistol's stream in a match-sized setting: twelve bots' pistols firing constantly through
// their stream AIs onto a 100 × 100 platform among twelve character hit colliders, with the
// painter's rasterisation left out (the paint manager is off: units fly, make contacts, and
// their hits are dispatched to paint calls and damage). Beside it: the same level with the guns
// idle, code-event subscriptions as per-shot followers make them, and component-cache look-ups.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "../tests/support/FakeBot.h"
#include "../tests/support/PaintSurface.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "economy/GunSOAssets.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/CacheController.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/UnitsList.h"
#include "scenes/Startup.h"
#include "scenes/WeaponContent.h"
#include "ui/CamerasController.h"
#include "weapons/Pistol.h"
#include "weapons/StreamWeaponAI.h"

using namespace engine;
using namespace Tolvern;

namespace {

constexpr int kGuns = 12;

struct StreamLevel {
    std::unique_ptr<Scenes::WeaponContent> content;
    std::unique_ptr<testing::PaintSurface> floor;
    std::vector<std::unique_ptr<testing_support::FakeBot>> bots;
    std::vector<std::unique_ptr<Tolvern::Weapon::AutoGunAI>> ais;
    std::vector<Tolvern::Weapon::Pistol*> guns;
    int frame = 0;
    int contacts = 0;

    explicit StreamLevel(bool firing) {
        Debug::SetConsoleOutput(false);
        Debug::logEnabled = false;
        Engine::Initialize();
        Engine::Reset();
        Game::Cache().ClearAll();
        ColorHolder::LoadDefault();
        ColorHolder::RanndomizeColors(4);
        content = std::make_unique<Scenes::WeaponContent>(GunSOAssets::DefaultPath());
        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPositionAndRotation(Vector3(1000, 20, 0), Quaternion::Euler(90, 0, 0));
        GameObject::Create("Cameras")->AddComponent<CamerasController>()->levelCamera = camGo->AddComponent<Camera>();

        floor = std::make_unique<testing::PaintSurface>(100.0f, 64, 1, Layers::PaintPlatformLayer(), "Platform");
        auto* slab = floor->go->AddComponent<BoxCollider>();
        slab->size({100, 1, 100});
        slab->center({50, -0.5f, 50});
        floor->go->AddComponent<Paint::PlatformZones>();
        auto* platform = floor->go->AddComponent<PaintablePlatform>();
        platform->Init();
        platform->CacheObject();

        for (int i = 0; i < kGuns; ++i) {
            const float x = 10 + 16.0f * static_cast<float>(i % 6), z = i < 6 ? 25.0f : 75.0f;
            GameObject* go = Instantiate(Template(Scenes::WeaponContent::kPistolTemplate));
            go->transform()->SetPositionAndRotation({x, 1.5f, z}, Quaternion::Euler(0, i < 6 ? -90.0f : 90.0f, 0));
            auto* gun = go->GetComponent<Tolvern::Weapon::Pistol>();
            gun->Init();
            gun->SetOwner(static_cast<Tolvern::Team>(i % 4));
            gun->SetStats(1);
            guns.push_back(gun);
            gun->OnHitSomething.Add([this] { ++contacts; });
            auto bot = std::make_unique<testing_support::FakeBot>();
            bot->gun = gun;
            // Every second stream crosses a character's hit collider on its way to the floor.
            GameObject* body = GameObject::Create("HitCollider");
            body->SetLayer(Layers::CharacterLayer());
            body->transform()->SetPosition({x, 1, i % 2 == 0 ? (i < 6 ? z + 4 : z - 4) : z + 40});
            auto* capsule = body->AddComponent<BoxCollider>();
            capsule->size({2, 3, 1});
            capsule->isTrigger(true);
            Game::Cache().Characters().Add(body, bot.get());
            auto ai = std::make_unique<Tolvern::Weapon::AutoGunAI>(bot.get());
            ai->BotSpawned();
            if (firing) ai->BotStartFight();
            bots.push_back(std::move(bot));
            ais.push_back(std::move(ai));
        }
        for (int i = 0; i < 120; ++i) Frame();  // streams running, pools and lists warm
    }
    ~StreamLevel() {
        ais.clear();
        Engine::Reset();
    }
    void Frame() {
        // The bot brain ticks its weapon AI every 4th frame.
        if (frame++ % 4 == 0)
            for (auto& ai : ais) ai->UpdateAI();
        FrameLoop::Step(1.0 / 60);
    }
};

void BM_TwelvePistolsFrame(benchmark::State& state) {
    StreamLevel level(state.range(0) != 0);
    long long before = bench::allocations.load();
    for (auto _ : state) level.Frame();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    int units = 0;
    for (auto* g : level.guns) units += g->PaintPour()->UnitsList()->Count();
    state.counters["units"] = units;
    float damage = 0;
    for (auto& b : level.bots) damage += b->damageTaken;
    state.counters["damage"] = damage;
    state.counters["contacts/frame"] =
        benchmark::Counter(static_cast<double>(level.contacts) / static_cast<double>(state.iterations() + 120));

}
// 1: every pistol firing; 0: the same level with the guns held but idle (the reference).
BENCHMARK(BM_TwelvePistolsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

struct Follower {
    void Hit(Tolvern::Weapon::Projectile*, GameObject*) {}
    void Died(Tolvern::Weapon::Projectile*) {}
};

// One shot's follower subscribes to a projectile's two events and leaves them again, next to the
// pool's own return subscription, as a hit handler does for every shot.
void BM_PerShotSubscription(benchmark::State& state) {
    Event<Tolvern::Weapon::Projectile*, GameObject*> onHit;
    Event<Tolvern::Weapon::Projectile*> onDied;
    Follower pool, handler, owner;
    onDied.Add(&pool, &Follower::Died);
    for (int i = 0; i < 4; ++i) {  // warm the lists' capacity
        onHit.Add(&handler, &Follower::Hit);
        onDied.Add(&handler, &Follower::Died);
        onHit.Remove(&handler, &Follower::Hit);
        onDied.Remove(&handler, &Follower::Died);
    }
    long long before = bench::allocations.load();
    for (auto _ : state) {
        onHit.Add(&handler, &Follower::Hit);
        onDied.Add(&handler, &Follower::Died);
        onHit.Add(&owner, &Follower::Hit);
        onDied.Add(&owner, &Follower::Died);
        onHit.Raise(nullptr, nullptr);
        onDied.Raise(nullptr);
        onHit.Remove(&handler, &Follower::Hit);
        onDied.Remove(&handler, &Follower::Died);
        onHit.Remove(&owner, &Follower::Hit);
        onDied.Remove(&owner, &Follower::Died);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_PerShotSubscription);

// The reference: the two raises alone, the subscribers already in place.
void BM_RaiseOnlyReference(benchmark::State& state) {
    Event<Tolvern::Weapon::Projectile*, GameObject*> onHit;
    Event<Tolvern::Weapon::Projectile*> onDied;
    Follower pool, handler, owner;
    onDied.Add(&pool, &Follower::Died);
    onHit.Add(&handler, &Follower::Hit);
    onDied.Add(&handler, &Follower::Died);
    onHit.Add(&owner, &Follower::Hit);
    onDied.Add(&owner, &Follower::Died);
    for (auto _ : state) {
        onHit.Raise(nullptr, nullptr);
        onDied.Raise(nullptr);
    }
}
BENCHMARK(BM_RaiseOnlyReference);

// A level's worth of cache entries (paintables, platforms, characters); look-ups of registered
// objects in a scattered order.
struct CacheLevel {
    std::vector<GameObject*> objects;
    CacheLevel() {
        Debug::logEnabled = false;
        Engine::Initialize();
        Engine::Reset();
        auto& cache = Game::Cache();
        for (int i = 0; i < 300; ++i) {
            GameObject* go = GameObject::Create("Paintable");
            cache.Paintables().Add(go, reinterpret_cast<PaintableObject*>(go));
            objects.push_back(go);
        }
    }
    ~CacheLevel() { Engine::Reset(); }
};

void BM_CacheLookup(benchmark::State& state) {
    CacheLevel level;
    auto& store = Game::Cache().Paintables();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Get(level.objects[i]));
        i = (i + 97) % level.objects.size();
    }
}
BENCHMARK(BM_CacheLookup);

// The reference: a standard hash map from the same objects.
void BM_UnorderedMapLookupReference(benchmark::State& state) {
    CacheLevel level;
    std::unordered_map<GameObject*, void*> map;
    for (GameObject* go : level.objects) map[go] = go;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(level.objects[i]));
        i = (i + 97) % level.objects.size();
    }
}
BENCHMARK(BM_UnorderedMapLookupReference);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
