#include "engine/storage/StorageSync.h"

#include <atomic>

namespace engine {

namespace {
// Read by writes on any thread; put back by Engine::Reset.
std::atomic<bool> syncWrites{true};
}  // namespace

bool StorageSync::Enabled() {
    return syncWrites.load(std::memory_order_relaxed);
}

void StorageSync::Set(bool on) {
    syncWrites.store(on, std::memory_order_relaxed);
}

void StorageSync::Reset() {
    Set(true);
}

}  // namespace engine
