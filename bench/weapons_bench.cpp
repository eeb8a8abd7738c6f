// Gun upkeep, the shared gun pool round trip and the fight-joystick drag path, on content
// shaped like a match: a pool pre-filled for a full roster, 20 gun holders, one fight joystick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "characters/TavrJoystick.h"
#include "core/Colors/ColorHolder.h"
#include "economy/GunSOAssets.h"
#include "engine/core/GameState.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "scenes/Startup.h"
#include "scenes/WeaponContent.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/IOwner.h"
#include "weapons/IWeaponInputHandler.h"
#include "weapons/JoystickEvents.h"
#include "weapons/PoolGunsHolster.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponOwner.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

using namespace Tolvern;
using namespace Tolvern::Weapon;
using engine::GameObject;

namespace {

void Quiet() {
    engine::Debug::logEnabled = false;
}

void ArmRig(float) {}

// The bot's side of a take-out, as a character does it: link the bot side, owner team, the
// gun's IOwner, the arm rig on the pitch, the level, activation; then put it back.
void RoundTrip(PoolGunsHolster* holster, bool setUp) {
    Tolvern::Weapon::Weapon* gun = holster->SwitchTo(WeaponType::Pistol);
    if (setUp) {
        if (auto* linker = gun->gameObject()->GetComponent<IBotGunLinker>()) {
            linker->SetBot(nullptr);
            linker->Link();
        }
    }
    gun->SetOwner(Team::Team2);
    if (setUp) {
        if (auto* owner = gun->gameObject()->GetComponent<IOwner>()) owner->SetOwner(nullptr);
        gun->WeaponRotator()->OnAngleSet.Add(&ArmRig);
    }
    gun->SetStats(3);
    gun->TryActivateWeapon();
    gun->TryDeactivateWeapon();
    holster->DisableCurrentWeapon();
}

struct PoolFixture {
    PoolFixture() {
        Quiet();
        engine::Engine::Reset();
        content = std::make_unique<Scenes::WeaponContent>(GunSOAssets::DefaultPath());
        engine::SceneManager::RegisterScene("BenchLevel", [](engine::Scene) {});
        engine::SceneManager::LoadScene("BenchLevel");
        // The pistol's tube takes its team's colours at each set-up.
        ColorHolder::LoadDefault();
        ColorHolder::RanndomizeColors(4);
        GameObject* go = GameObject::Create("Character");
        holster = go->AddComponent<PoolGunsHolster>();
        holster->_guns = &content->Holster();
        holster->HandPivot = go->transform();
        for (int i = 0; i < 200; i++) RoundTrip(holster, true);  // every pooled gun warmed
    }
    ~PoolFixture() { engine::Engine::Reset(); }
    std::unique_ptr<Scenes::WeaponContent> content;
    PoolGunsHolster* holster = nullptr;
};

void BM_PoolRoundTrip(benchmark::State& state) {
    const bool setUp = state.range(0) != 0;
    PoolFixture f;
    long long before = bench::allocations.load();
    for (auto _ : state) RoundTrip(f.holster, setUp);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}
// 1: with the character's set-up (bot side linked, arm rig subscribed); 0: the holster's part.
BENCHMARK(BM_PoolRoundTrip)->Arg(1)->Arg(0);

// Reference: switching one pooled gun's object on and off, nothing else.
void BM_GunObjectOnOffReference(benchmark::State& state) {
    PoolFixture f;
    GameObject* gun = f.holster->SwitchTo(WeaponType::Pistol)->gameObject();
    for (auto _ : state) {
        gun->SetActive(false);
        gun->SetActive(true);
    }
}
BENCHMARK(BM_GunObjectOnOffReference);

// A gun kind that exposes the after-update step, to time the developer key poll alone.
struct UpkeepGun : Tolvern::Weapon::Weapon {
    using Weapon::LateUpdate;
};

void BM_GunUpkeep20(benchmark::State& state) {
    Quiet();
    engine::Engine::Reset();
    engine::Application::isDebugBuild = true;  // the poll runs (no key is down)
    std::vector<UpkeepGun*> guns;
    for (int i = 0; i < 20; i++) {
        GameObject* go = GameObject::Create("Gun");
        auto* gun = go->AddComponent<UpkeepGun>();
        gun->_weaponRecharge = go->AddComponent<WeaponRecharge>();
        gun->_weaponRecharge->_rechargeDuration = 1.5f;
        gun->_weaponRotator = go->AddComponent<WeaponRotator>();
        gun->_weaponRotator->_rotateTransform = go->transform();
        gun->_weaponRotator->OnAngleSet.Add(&ArmRig);
        guns.push_back(gun);
    }
    engine::FrameLoop::Step(1.0 / 60);
    float target = 20;
    long long before = bench::allocations.load();
    for (auto _ : state) {
        for (UpkeepGun* g : guns) {
            WeaponRecharge* r = g->_weaponRecharge;
            if (r->IsRecharged) r->OnShoot();
            r->TryRechrge();
            g->_weaponRotator->LerpToRotation(target);
            g->LateUpdate();
        }
        target = -target;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    engine::Application::isDebugBuild = false;
    engine::Engine::Reset();
}
BENCHMARK(BM_GunUpkeep20);

// Reference: one frame of the loop over an empty scene.
void BM_EmptyFrameReference(benchmark::State& state) {
    Quiet();
    engine::Engine::Reset();
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    engine::Engine::Reset();
}
BENCHMARK(BM_EmptyFrameReference);

struct Handler : IWeaponInputHandler {
    float sum = 0;
    void OnStartDrag() override {}
    void OnDrag(engine::Vector2 offset) override { sum += offset.x; }
    void OnStopDrag() override {}
};

struct DragEvents : JoystickEvents {
    using JoystickEvents::Update;
};

// One dragged frame: JoystickEvents raises its drag event, bound to the input system, which
// walks a copy of its list to one handler.
void BM_DragFrame(benchmark::State& state) {
    Quiet();
    engine::Engine::Reset();
    GameObject* go = GameObject::Create("FightJoystick");
    auto* joystick = go->AddComponent<TavrJoystick>();
    auto* events = go->AddComponent<DragEvents>();
    events->_fightJoystick = joystick;
    auto* input = go->AddComponent<WeaponInputSystem>();
    input->_fightJoystick = joystick;
    events->_onDrag.AddListener(input, &WeaponInputSystem::OnDrag);
    Handler gun;
    WeaponInputSystem::AddHandler(&gun);
    joystick->PointerDown({0, 0});
    joystick->Drag({30, 40});
    events->Update();  // the start frame
    events->Update();  // the first drag frame warms the walk buffer
    long long before = bench::allocations.load();
    for (auto _ : state) events->Update();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    benchmark::DoNotOptimize(gun.sum);
    engine::Engine::Reset();
}
BENCHMARK(BM_DragFrame);

// Reference: the handler called directly.
void BM_DragDirectReference(benchmark::State& state) {
    Handler gun;
    IWeaponInputHandler* h = &gun;
    benchmark::DoNotOptimize(h);
    for (auto _ : state) h->OnDrag({0.6f, 0.8f});
    benchmark::DoNotOptimize(gun.sum);
}
BENCHMARK(BM_DragDirectReference);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
