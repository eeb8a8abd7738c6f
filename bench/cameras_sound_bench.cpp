// The match camera's frame and the positional sound from the shipped bank's pool, each beside a
// same-run reference.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "scenes/SoundBank.h"
#include "ui/cameras/CameraFollow.h"
#include "ui/sound/SoundHolder.h"
#include "ui/sound/SoundPosSource.h"

using namespace engine;

namespace {

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// The follow camera's frame work, reachable from here.
struct FollowFrame : Tolvern::CameraFollow {
    using CameraFollow::Update;
};

// The level camera as the main scene sets it up (its offsets, smoothing and resting rotation),
// following a player that runs a circle, with the sound listener beside it; one frame each.
void BM_FollowCameraFrame(benchmark::State& state) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    auto* player = GameObject::Create("Player");
    auto* listener = GameObject::Create("Listener");
    auto* camera = GameObject::Create("LevelCamera");
    auto* follow = camera->AddComponent<FollowFrame>();
    follow->_defaultRotation = Quaternion::LookRotation(-follow->_defaultOffset);
    camera->transform()->SetRotation(Quaternion::Euler(70, 20, 0));  // off its rest: the easing runs too
    follow->_audioListenerTransform = listener->transform();
    follow->SetFollowTransform(player);
    follow->EnableFollow();
    FrameLoop::Step(1.0 / 60);  // a frame time to smooth with
    float angle = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        angle += 0.01f;
        player->transform()->SetPosition({20 * std::cos(angle), 0, 20 * std::sin(angle)});
        follow->Update();
    }
    Report(state, before);
    benchmark::DoNotOptimize(camera->transform()->position());
    Engine::Reset();
}
BENCHMARK(BM_FollowCameraFrame);

// Reference: the same run's player move and one smooth-damp step alone.
void BM_RefSmoothDamp(benchmark::State& state) {
    Vector3 position{0, 18, -12}, velocity{0, 0, 0};
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        const Vector3 target{20 * std::cos(angle), 18, 20 * std::sin(angle) - 12};
        position = Vector3::SmoothDamp(position, target, velocity, 0.15f, 100, 1.0f / 60);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_RefSmoothDamp);

// A positional one-shot of the shipped bank (the rocket's flight clip) from its warm pool, played
// and stopped back into it.
void BM_PositionalPlay(benchmark::State& state) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    Tolvern::SoundHolder& bank = Tolvern::Scenes::SoundBank::MakeForThisStart()->Holder();
    SceneManager::RegisterScene("BenchSound", [](Scene) {});
    SceneManager::LoadScene("BenchSound");  // the first load makes the provider and the pool
    for (int i = 0; i < 64; ++i) bank.PlayBazookaProjectileFlySound({1, 2, 3})->StopSound();
    const long long before = bench::allocations.load();
    for (auto _ : state) bank.PlayBazookaProjectileFlySound({1, 2, 3})->StopSound();
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_PositionalPlay);

// Reference: one engine source moved, given the clip and played, then stopped.
void BM_RefSourcePlay(benchmark::State& state) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    auto* go = GameObject::Create("Source");
    auto* source = go->AddComponent<AudioSource>();
    AudioClip clip("bazooka_fly", 1.4f);
    for (int i = 0; i < 64; ++i) source->Play();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        go->transform()->SetPosition({1, 2, 3});
        source->clip = &clip;
        source->Play();
        source->Stop();
    }
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_RefSourcePlay);

}  // namespace

BENCHMARK_MAIN();
