/*
 * Opens the respawn screen, awaits the counter and closes the screen again. The atomic
 * _isRespawning carries the signal between threads: ForcePrematureRespawn clears it, the count's
 * stop check reads it, and the work on scene objects is posted to the main thread.
 */
#include "ui/RespawnField.h"

#include "core/Async/Async.h"
#include "engine/scene/GameObject.h"
#include "platform/QNSDKManager.h"
#include "ui/hud/RespawnCounter.h"

namespace Tolvern {

namespace {
void Write(std::atomic<bool>& flag, bool value) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    flag.store(value, std::memory_order_seq_cst);
}
bool Read(const std::atomic<bool>& flag) {
    const bool value = flag.load(std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return value;
}
}  // namespace

void RespawnField::Awake() {
    // Has to run before any forced end, whose posted work finds the screen through this handle.
    _self = this;
    if (!_counter) _counter = gameObject()->AddComponent<RespawnCounter>();
}

bool RespawnField::IsStopped() const { return !Read(_isRespawning); }

float RespawnField::TimeLeft() const { return IsStopped() || !_counter ? 0 : _counter->TimeLeft(); }

engine::Task<> RespawnField::StartRespawnAsync(float time) {
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("");
    engine::Handle<RespawnField> self(this);
    _lastCountdown = time;
    UISetState(true);
    // The check holds a handle instead of this, so a count that outlives the screen reads as
    // stopped.
    if (_counter) co_await _counter->StartSmallCounterAsync(time, [self] {
        const RespawnField* field = self.Get();
        return !field || field->IsStopped();
    });
    if (!self) co_return;
    UISetState(false);
}

void RespawnField::ForcePrematureRespawn() {
    if (!Read(_isRespawning)) return;
    // Cleared here and not in the posted work, so IsStopped turns true before the main thread gets
    // to it.
    Write(_isRespawning, false);
    Common::Async::ExecuteOnMainThread([self = _self] {
        if (RespawnField* field = self.Get()) field->PrematureRespawn();
    });
}

void RespawnField::PrematureRespawn() {
    if (_counter) _counter->DisabelCount();
    UISetState(false);
}

void RespawnField::StartRespawnTest() { StartRespawnAsync(3).Forget(); }

void RespawnField::UISetState(bool on) {
    Write(_isRespawning, on);
    _isScreenShown = on;
    if (_background) _background->SetActive(on);
    if (_killField) _killField->SetActive(on);
}

}  // namespace Tolvern
