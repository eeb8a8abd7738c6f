// The player's frame and its parts on content shaped like a match: a level of 2,000 static
// colliders around a 100 × 100 platform with its territory grid, the input panel, the player
// built as the main scene builds it, and eleven enemies of which three are within the gun's
// reach. Each figure sits beside a single ray cast into the same world, measured in the same run.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <memory>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "../tests/support/InputPanel.h"
#include "../tests/support/PaintSurface.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/Player/PlayerStateMachine.h"
#include "characters/Player/Swimmer.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "economy/ShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameState.h"
#include "scenes/Startup.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/PlayerPoint.h"
#include "match/IComponentsCache.h"
#include "match/Targets.h"
#include "weapons/WeaponInputSystem.h"
#include "paint/CharacterDeathPaint.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintDeathFX.h"
#include "paint/PaintManager.h"
#include "paint/Shaders/PaintShaders.h"
#include "paint/WavePainter.h"
#include "engine/render/Camera.h"
#include "ui/CamerasController.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"

using namespace engine;
using namespace Tolvern;

// Bullet takes memory through its own allocator hooks and not through operator new, so this hook
// adds its requests to the shared counter. Relaxed order is enough because only the total is read.
static void* CountedAlloc(size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
// Pairs with the malloc above; the two hooks must change together, or a block would be released by
// the wrong allocator.
static void CountedFree(void* p) { std::free(p); }
// The comma expression installs both hooks during static initialization, before main runs a
// benchmark. PlayerFrame names the variable merely to mark it as used.
static const bool gBulletHooked = (btAlignedAllocSetCustom(CountedAlloc, CountedFree), true);

namespace {

// A holster that answers a switch to any weapon type with the same gun and ignores requests to put
// it away, so the player stays armed without an inventory.
class OneGun : public Behaviour, public Tolvern::Weapon::IWeaponProvider {
public:
    // Not owned; null until the addHolster callback in BuildPlayer sets it.
    Tolvern::Weapon::Weapon* gun = nullptr;
    Tolvern::Weapon::Weapon* SwitchTo(WeaponType) override { return gun; }
    void DisableCurrentWeapon() override {}
};

// A target that stands still. All instances give the same answers except for position, so distance
// and direction are what tell them apart in a target search.
struct Enemy : ITargetable {
    Vector3 position;
    ::Tolvern::Team Team() override { return ::Tolvern::Team::Team2; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    Vector3 GetTargetPosition() override { return position; }
};

// Swallows the splash calls, so swimming frames carry no cost for splash effects.
struct NoSplash : ISwimSplashes {
    void PlaySplash(Vector3, ::Tolvern::Team) override {}
};

// 2,000 boxes over a 200 × 200 area, kept off the platform (x and z 0..100 at y = 0) and its
// surroundings so the player runs free; they are what every ray and sweep must cull.
void Clutter() {
    // A fixed seed gives the same layout on each run, which keeps the figures comparable.
    uint32_t seed = 99;
    auto next = [&] {
        // A linear congruential step; unsigned overflow wraps modulo 2^32 by definition and is
        // part of the generator.
        seed = seed * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, and scales them to 0 up to but not
        // including 1. A seed of 0x80000000 gives 8388608 / 16777216 = 0.5.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("box");
        // Both coordinates fall in -50..150. The order of the draws fixes the layout: x, z,
        // height, then the three sizes.
        float x = next() * 200 - 50, z = next() * 200 - 50;
        // A box centred on the platform or within 5 of it moves 120 along z: z = 50 becomes 170.
        // Moved boxes land between 115 and 225, and with half sizes under 1 none reaches back over
        // the platform.
        if (x > -5 && x < 105 && z > -5 && z < 105) z += 120;
        go->transform()->SetPosition({x, next() * 4, z});
        go->AddComponent<BoxCollider>()->size({1 + next(), 1 + next(), 1 + next()});
    }
}

// Builds the world in its constructor and takes down the global state in its destructor. The raw
// pointers are views of scene components; the enemies and the splash stub are owned here and must
// outlive whatever points at them.
struct Level {
    Scenes::SkinCatalogue catalogue;
    std::unique_ptr<testing::PaintSurface> floor;
    std::unique_ptr<testing::InputPanel> panel;
    Player* player = nullptr;
    PaintablePlatform* platform = nullptr;
    PaintManager* manager = nullptr;
    std::vector<std::unique_ptr<Enemy>> enemies;
    NoSplash splashes;

    // Without a player the constructor stops after the input binder, so no enemies are registered
    // either, while the boxes, paint components and platform are still there.
    explicit Level(bool withPlayer = true) {
        Debug::SetConsoleOutput(false);
        Engine::Initialize();
        // The library may call a benchmark function several times while it looks for an iteration
        // count, and each call builds a new Level, so static state left by the last one is cleared
        // first.
        Engine::Reset();
        Game::Cache().ClearAll();
        ShopItem::ClearDatabase();
        catalogue.Enable();
        ColorHolder::LoadDefault();
        FlagHolder::LoadDefault();
        Targets::_().ClearAllTargets();
        Clutter();
        // The match's paint components, as the match scene wires them: swim waves are queued
        // and painted.
        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPositionAndRotation(Vector3(1000, 20, 0), Quaternion::Euler(90, 0, 0));
        auto* camera = camGo->AddComponent<Camera>();
        GameObject::Create("Cameras")->AddComponent<CamerasController>()->levelCamera = camera;
        auto* paintGo = GameObject::Create("Paint");
        // Stays inactive while the components are added and linked, so that activation finds the
        // manager, painters and counter already wired.
        paintGo->SetActive(false);
        auto* color = paintGo->AddComponent<Paint::ColorPainter>();
        color->_paintShaders = Paint::PaintShaders::CircleShaders();
        color->_paintShadersRGB = Paint::PaintShaders::CircleShadersRGB();
        color->_paintLineShaders = Paint::PaintShaders::LineShaders();
        auto* waves = paintGo->AddComponent<Paint::WavePainter>();
        waves->_waveShaders = Paint::PaintShaders::WaveShaders();
        waves->_waveUpdaterShader = Paint::PaintShaders::WaveUpdaterShader();
        auto* death = paintGo->AddComponent<PaintDeathFX>();
        auto* counter = paintGo->AddComponent<PaintCalculate>();
        manager = paintGo->AddComponent<PaintManager>();
        manager->PaintColor(color);
        manager->PaintWave(waves);
        manager->PaintDeath(death);
        manager->PaintCalculator(counter);
        counter->_paintManager = manager;
        paintGo->SetActive(true);

        floor = std::make_unique<testing::PaintSurface>(100.0f, 64, 1, Layers::PaintPlatformLayer(), "Platform");
        auto* slab = floor->go->AddComponent<BoxCollider>();
        slab->size({100, 1, 100});
        // With a height of 1 and its centre at -0.5 the slab spans y from -1 to 0, which puts its
        // top face at y = 0; x and z run 0..100.
        slab->center({50, -0.5f, 50});
        floor->go->AddComponent<Paint::PlatformZones>();
        platform = floor->go->AddComponent<PaintablePlatform>();
        platform->Init();
        platform->CacheObject();
        platform->CreateTextures();
        // Registered with the counter after its textures and zones are set up.
        counter->AddPaintale(platform);
        manager->SetEnabled(true);
        // Rows run over the height and columns over the width. Invalid cells keep their mark,
        // since overwriting it would make them look like painted ones.
        auto* grid = platform->PlatformZones()->Grid();
        for (int i = 0; i < grid->Height(); ++i)
            for (int j = 0; j < grid->Width(); ++j)
                if (grid->Item(i, j) != Paint::PlatformZones::InvalidCell) grid->Item(i, j, 1);  // team 1's paint

        auto provider = std::make_unique<TeamBrawlTargetAI>(Targets::_());
        provider->SetPlayerTeam(::Tolvern::Team::Team1);
        // Ownership passes to the static holder, so the destructor has to clear it explicitly.
        TargetProvider::SetCurrent(std::move(provider));

        panel = std::make_unique<testing::InputPanel>();
        auto* binderGo = GameObject::Create("InputInit");
        binderGo->SetActive(false);
        auto* binder = binderGo->AddComponent<InputInit>();
        binder->_joystick = panel->input;
        binderGo->SetActive(true);
        if (!withPlayer) return;

        // The builder captures this Level, so the template may be instantiated only while the
        // Level is alive.
        Templates::Register("BenchPlayer", [this] { return BuildPlayer(); });
        player = Instantiate(Template("BenchPlayer"))->GetComponent<Player>();
        binder->_defaultPlayer = player;
        // The binder was activated before the player existed, so the player is handed over
        // explicitly here.
        binder->SetDefaultPlayer();
        player->Health()->SetMaxHealth(100);
        auto* pointGo = GameObject::Create("Point");
        pointGo->transform()->SetPosition({50, 0, 20});
        auto* point = pointGo->AddComponent<PlayerPoint>();
        point->SetTeam(::Tolvern::Team::Team1);
        player->SetWeapon(WeaponType::Pistol);
        // The weapon is set before the spawn and input is enabled last, so touches reach a
        // character that is armed and in place.
        player->Spawn(point, nullptr, 0);
        player->EnableCharacter();
        binder->EnablePlayerInput();

        // Eleven enemies: three within the gun's reach of 20, behind the player's lane.
        for (int i = 0; i < 11; ++i) {
            enemies.push_back(std::make_unique<Enemy>());
            // Measured from the spawn point (50, 0, 20), the first three stand at x = 40, 43 and
            // 46, so 10, 7 and 4 away, the nearest added last. The others stand at x = 90, at
            // least 40 away and out of reach.
            enemies.back()->position = i < 3 ? Vector3(40.0f + 3 * i, 0, 20) : Vector3(90, 0, 10.0f * i - 20);
            // The registry gets a raw pointer; holding each enemy in a unique_ptr keeps its
            // address stable when the vector grows.
            Targets::_().Characters().Add(enemies.back().get());
        }
    }
    // This body runs before the members are destroyed, so the target registry is emptied while the
    // enemies it points to still exist.
    ~Level() {
        // Takes the front handler each time because removal changes the list being walked.
        while (!Tolvern::Weapon::WeaponInputSystem::Handlers().empty())
            Tolvern::Weapon::WeaponInputSystem::RemoveHandler(Tolvern::Weapon::WeaponInputSystem::Handlers().front());
        Targets::_().ClearAllTargets();
        TargetProvider::SetCurrent(nullptr);
        panel.reset();
        Engine::Reset();
        Game::Cache().ClearAll();
        ShopItem::ClearDatabase();
    }

    GameObject* BuildPlayer() {
        auto* root = GameObject::Create("Player");
        auto* p = root->AddComponent<Player>();
        Scenes::PlayerTemplateOptions options;
        // Called by the shared player builder in place of a real holster: makes a holster with one
        // gun as its child and returns it.
        options.character.addHolster = [](GameObject* r) -> Object* {
            auto* holsterGo = GameObject::Create("Holster");
            holsterGo->transform()->SetParent(r->transform(), false);
            auto* holster = holsterGo->AddComponent<OneGun>();
            auto* gunGo = GameObject::Create("Gun");
            gunGo->transform()->SetParent(holsterGo->transform(), false);
            holster->gun = gunGo->AddComponent<Tolvern::Weapon::Weapon>();
            // The reach of 20 and the height band of -5..5 match the arguments in BM_TryGetTarget
            // and the enemy layout; change them together.
            holster->gun->_aimProperties._autoAimDistance = 20;
            holster->gun->_aimProperties._autoAim = true;
            holster->gun->_aimProperties.MinYOffset = -5;
            holster->gun->_aimProperties.MaxYOffset = 5;
            return holster;
        };
        options.values.targetDetectRate = 0.1f;
        options.splashes = &splashes;
        Scenes::BuildPlayerParts(root, p, options);
        return root;
    }
};

// A fixed step, so simulated time does not depend on the speed of the machine.
constexpr double kFrame = 1.0 / 60.0;
const Vector2 kMove{-400, -100};

// The stick swings between +x and −x every 2 s of frames so the player stays on the platform.
void Drive(long long frame) {
    // Frames 0..119 give phase 0, 120..239 give 1, and 240 gives 0 again.
    long long phase = (frame / 120) % 2;
    // Moves touch 0, which the caller must have begun. From kMove the finger goes to (-400, 0) in
    // phase 0 and (-400, -200) in phase 1, in panel coordinates.
    Input::MoveTouch(0, testing::InputPanel::Screen(kMove + Vector2(phase ? 0.0f : 0.0f, phase ? -100.0f : 100.0f)));
}

// Holds the stick, and for swimming a second finger that is never lifted, then times whole frames
// after a warm-up.
void PlayerFrame(benchmark::State& state, bool swim) {
    Level level;
    Input::BeginTouch(0, testing::InputPanel::Screen(kMove));
    // One frame passes between the touch going down and its first move, so the press is seen
    // before the drag.
    FrameLoop::Step(kFrame);
    Drive(0);
    if (swim) Input::BeginTouch(1, level.panel->SwimPoint());
    for (int i = 0; i < 240; ++i) {  // warm up: every path has run
        Drive(i);
        FrameLoop::Step(kFrame);
    }
    // Carries on from the 240 warm-up frames, one full swing of the stick, so the motion does not
    // jump when timing starts.
    long long frame = 240;
    // Read after the warm-up, so allocations made while building the level and filling pools stay
    // out of the average.
    long long before = bench::allocations.load();
    for (auto _ : state) {
        Drive(frame++);
        FrameLoop::Step(kFrame);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    // Shows the state the player ended in, which tells whether the run really measured running or
    // swimming.
    state.SetLabel(level.player->_stateMachine->CurrentStateName());
    (void)gBulletHooked;
}

}  // namespace

static void BM_PlayerFrameRunning(benchmark::State& state) { PlayerFrame(state, false); }
BENCHMARK(BM_PlayerFrameRunning);

static void BM_PlayerFrameSwimming(benchmark::State& state) { PlayerFrame(state, true); }
BENCHMARK(BM_PlayerFrameSwimming);

// The same level and panel without the player: the frame loop's own cost.
static void BM_FrameWithoutPlayer(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) FrameLoop::Step(kFrame);
}
BENCHMARK(BM_FrameWithoutPlayer);

// The reference: one ray straight down into the same world.
static void BM_RaycastReference(benchmark::State& state) {
    Level level(false);
    float x = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // From y = 10 a length of 20 passes the slab's top at y = 0. The start moves 0.37 along x
        // each time, so successive rays do not repeat the same query.
        benchmark::DoNotOptimize(Physics::Raycast({x, 10, 50}, {0, -1, 0}, &hit, 20));
        x = x > 100 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_RaycastReference);

// A controller pushed diagonally into a long wall slides along it.
static void BM_ControllerSlideAlongWall(benchmark::State& state) {
    Level level(false);
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({60, 2, 50});
    wall->AddComponent<BoxCollider>()->size({1, 4, 100});
    auto* go = GameObject::Create("mover");
    // The wall's near face is at 60 - 0.5 = 59.5 and the radius is 1.5, so a mover at x = 58
    // starts in contact with it.
    go->transform()->SetPosition({58, 0.1f, 10});
    auto* cc = go->AddComponent<CharacterController>();
    cc->center({0, 2.16f, 0});
    cc->radius(1.5f);
    cc->height(4.66f);
    cc->Move({1, 0, 0});  // against the wall
    long long before = bench::allocations.load();
    for (auto _ : state) {
        // The wall blocks the x part, leaving the z part as the slide.
        cc->Move({0.2f, 0, 0.2f});
        // Goes back to the start before the wall ends at z = 100.
        if (go->transform()->position().z > 90) go->transform()->SetPosition({58, 0.1f, 10});
    }
    state.counters["allocs_per_move"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ControllerSlideAlongWall);

// Eleven enemies, three within reach, the first of them behind a nearer one in registry order.
static void BM_TryGetTarget(benchmark::State& state) {
    Level level;
    ITargetProvider* provider = TargetProvider::Current();
    // Read once; no frame is stepped in the loop, so each query sees the same distances.
    Vector3 from = level.player->transform()->position();
    for (auto _ : state)
        benchmark::DoNotOptimize(provider->TryGetTarget(from, 20, -5, 5, ::Tolvern::Team::Team1, {0, 0, 1}));
}
BENCHMARK(BM_TryGetTarget);

// A death blot of 11 circles into the level's colliders; nothing painted (no paintable is
// registered for the colliders it finds), so this is the overlap queries.
static void BM_DeathBlotQueries(benchmark::State& state) {
    Level level(false);
    auto* blot = GameObject::Create("blot")->AddComponent<CharacterDeathPaint>();
    // Every layer bit except the platform's: were that layer 3, bit 3 would be cleared and the
    // rest kept.
    blot->_paintLayers = ~0 & ~(1 << Layers::PaintPlatformLayer());
    float x = -40;
    for (auto _ : state) {
        // z = 130 lies beyond the platform, among the boxes, including those Clutter moved there;
        // x sweeps about -40..141.
        blot->CharacterKilled({x, 1, 130});
        x = x > 140 ? -40 : x + 1.3f;
    }
}
BENCHMARK(BM_DeathBlotQueries);

// SamplePosition on a 100 × 100 probe level.
static void BM_SamplePosition(benchmark::State& state) {
    Level level(false);
    std::vector<Vector3> v;
    std::vector<int> t;
    // Collects the platform layer alone, so the mesh is built from the slab and not from the 2,000
    // boxes.
    NavMeshBuilder::CollectGeometry(1 << Layers::PaintPlatformLayer(), v, t);
    NavMesh::AddNavMeshData(NavMeshBuilder::Build(v, t));
    float x = 2;
    for (auto _ : state) {
        NavMeshHit hit;
        // The probe walks the platform's diagonal, 0.5 above the surface and within the search
        // distance of 2. x wraps after passing 98, so both coordinates stay inside 0..100.
        benchmark::DoNotOptimize(NavMesh::SamplePosition({x, 0.5f, 100 - x}, &hit, 2, NavMesh::AllAreas));
        x = x > 98 ? 2 : x + 0.71f;
    }
}
BENCHMARK(BM_SamplePosition);

TOLVERN_GAME_BENCHMARK_MAIN()
