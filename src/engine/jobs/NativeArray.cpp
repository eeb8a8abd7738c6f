/*
 * Hands out zero-filled blocks of memory, each with a header in front of the data, and keeps the
 * live and leak counts. A freed temporary block is kept under its size and serves a later
 * temporary request of that size, while a persistent one goes back to the heap. Live temporaries
 * are also linked through their headers, so the end-of-frame check can walk them. The shared store
 * takes no lock.
 */
#include "engine/jobs/NativeArray.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine::native {

namespace {

// Every block starts with this header; the array's data follows it at a 64-byte boundary.
struct Header {
    std::size_t bytes;
    Allocator allocator;
    long long frame;  // made in this frame (temporaries)
    bool reported;
    Header* prev;
    Header* next;
};
// Blocks are allocated on 64-byte boundaries, so skipping exactly 64 bytes keeps the data aligned
// too; a larger header would overlap it.
constexpr std::size_t kHeader = 64;
static_assert(sizeof(Header) <= kHeader);

struct Store {
    int live = 0;
    int leaks = 0;
    Header* temporaries = nullptr;  // live temporary blocks
    // Freed temporary blocks by size, kept for the next frame.
    std::map<std::size_t, std::vector<Header*>> spare;
    ~Store() {
        for (auto& [size, blocks] : spare)
            for (Header* h : blocks) ::operator delete(h, std::align_val_t(64));
    }
};

Store& S() {
    static Store s;
    return s;
}

// Runs on every Allocate, but registers once: a second registration would repeat the check each
// frame.
void HookIntoFrameLoop() {
    static std::once_flag once;
    std::call_once(once, [] {
        FrameLoop::AddPhaseCallback(FramePhase::EndOfFrame, [] { CheckTemporaries(); });
        FrameLoop::AddResetCallback([] {
            // The objects that owned temporaries are gone; what is still listed leaked.
            for (Header* h = S().temporaries; h; h = h->next) h->reported = true;
        });
    });
}

Header* HeaderOf(void* data) { return reinterpret_cast<Header*>(static_cast<char*>(data) - kHeader); }

}  // namespace

void* Allocate(std::size_t bytes, Allocator allocator) {
    HookIntoFrameLoop();
    Store& s = S();
    Header* h = nullptr;
    if (allocator == Allocator::Temp) {
        auto it = s.spare.find(bytes);
        if (it != s.spare.end() && !it->second.empty()) {
            h = it->second.back();
            it->second.pop_back();
        }
    }
    // Zero bytes still get a block, so an empty array has a non-null pointer and counts as
    // created.
    if (!h) h = static_cast<Header*>(::operator new(kHeader + (bytes ? bytes : 1), std::align_val_t(64)));
    h->bytes = bytes;
    h->allocator = allocator;
    h->frame = Time::frameCount();
    h->reported = false;
    h->prev = nullptr;
    h->next = nullptr;
    if (allocator == Allocator::Temp) {
        h->next = s.temporaries;
        if (s.temporaries) s.temporaries->prev = h;
        s.temporaries = h;
    }
    ++s.live;
    void* data = reinterpret_cast<char*>(h) + kHeader;
    std::memset(data, 0, bytes);
    return data;
}

// The allocator must be the one given to Allocate: a persistent block freed as Temp has no links,
// so the list head would become null and drop every live temporary.
void Free(void* data, Allocator allocator) {
    Store& s = S();
    Header* h = HeaderOf(data);
    --s.live;
    if (allocator == Allocator::Temp) {
        if (h->prev) h->prev->next = h->next;
        else s.temporaries = h->next;
        if (h->next) h->next->prev = h->prev;
        s.spare[h->bytes].push_back(h);
        return;
    }
    ::operator delete(h, std::align_val_t(64));
}

void CountLeak(const char* what) {
    ++S().leaks;
    Debug::LogError(std::string("A native collection (") + what +
                    ") has not been disposed, resulting in a memory leak.");
}

void CountContainer(int delta) { S().live += delta; }
int LiveCount() { return S().live; }
int LeakCount() { return S().leaks; }
void ResetLeakCount() { S().leaks = 0; }

void CheckTemporaries() {
    long long now = Time::frameCount();
    for (Header* h = S().temporaries; h; h = h->next) {
        // A block made in frame 1 gives 1 - 1 = 0 at that frame's end and is skipped; frame 2
        // gives 1 and reports it.
        if (h->reported || now - h->frame < 1) continue;
        h->reported = true;
        CountLeak("temporary array kept past its frame");
    }
}

}  // namespace engine::native
