/*
 * Keeps one list of existing particle systems and steps them from a single render-phase callback.
 * Construction adds a system to the list and destruction removes it. Enabling and disabling drive
 * Play, Stop and Clear, while a step moves only the clock and may end playback.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}

void HookIntoFrameLoop() {
    // The one callback serves the whole list; registering it per system would advance each clock
    // several times a frame.
    static std::once_flag once;
    std::call_once(once, [] {
        FrameLoop::AddPhaseCallback(FramePhase::Render, [] { ParticleSystem::AdvanceAll(Time::deltaTime()); });
    });
}
}  // namespace

ParticleSystem::ParticleSystem() {
    HookIntoFrameLoop();
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { emitted_ = 0; }

void ParticleSystem::Emit(int count) {
    if (count > 0) emitted_ += count;
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystemRenderer>() : nullptr;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Advance(float deltaTime) {
    if (!playing_) return;
    time_ += deltaTime;
    // With duration 0.5 and startLifetime 0.25, the first step that brings the clock to 0.75 or
    // more ends playback.
    if (!main.loop && time_ >= main.duration + main.startLifetime) playing_ = false;
}

void ParticleSystem::AdvanceAll(float deltaTime) {
    // A destroyed system stays listed until its destructor runs, so it is skipped here.
    for (ParticleSystem* p : Registry())
        if (!p->IsDestroyed()) p->Advance(deltaTime);
}

}  // namespace engine
