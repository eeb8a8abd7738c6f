/*
 * Keeps started routines in one list, in start order, and resumes those whose wait is over when
 * one of three points is run: frame, fixed step or end of frame. Start runs the first step at
 * once; Step drives a body until it yields a wait not yet satisfied and stamps that wait with its
 * frame and time. End marks a finished or failed routine and steps those waiting for it. Stopping
 * and ending only mark entries; Compact removes them once no pass is walking the list and no
 * stopped routine is still inside its own step.
 */
#include "engine/tasks/Coroutine.h"

#include <algorithm>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

enum class Point { Frame, Fixed, EndOfFrame };

struct Routine {
    uint64_t id;
    Handle<Behaviour> owner;
    // Only compared, never dereferenced, so stop calls can match on it without resolving the
    // handle.
    Behaviour* ownerKey;
    GameObject* ownerObject;
    IEnumerator body;
    YieldInstruction wait;
    // Frame and clock reading at the last yield; the readiness tests measure from these.
    long long yieldFrame = 0;
    double yieldTime = 0;
    bool stopped = false;
    // True only while the body itself executes; a coroutine must not be resumed or destroyed then.
    bool running = false;
};

struct RoutineState {
    std::vector<std::unique_ptr<Routine>> list;  // start order
    // Starts at 1 because id 0 is the empty Coroutine.
    uint64_t nextId = 1;
    bool dirty = false;
    int walking = 0;  // passes over the list in progress; removal waits for them to end
};

RoutineState& R() {
    static RoutineState s;
    return s;
}

Routine* Find(uint64_t id) {
    for (auto& r : R().list)
        if (r->id == id && !r->stopped) return r.get();
    return nullptr;
}

void Step(Routine* r);

void End(Routine* r) {
    r->stopped = true;
    R().dirty = true;
    // A parent waiting for this routine continues now.
    uint64_t id = r->id;
    // Holds back Compact, since the steps below may stop routines and would otherwise shift the
    // list under this index.
    ++R().walking;
    // Indexed, with the size read again each turn, because Step can append routines and reallocate
    // the vector.
    for (size_t i = 0; i < R().list.size(); ++i) {
        Routine* p = R().list[i].get();
        if (p->stopped || p->running) continue;
        if (auto* c = std::get_if<Coroutine>(&p->wait); c && c->id == id) Step(p);
    }
    --R().walking;
}

// Every other wait falls to the frame point, including a Coroutine, which ReadyAtFramePoint then
// refuses because End is what resumes it.
Point PointOf(const YieldInstruction& w) {
    if (std::holds_alternative<WaitForFixedUpdate>(w)) return Point::Fixed;
    if (std::holds_alternative<WaitForEndOfFrame>(w)) return Point::EndOfFrame;
    return Point::Frame;
}

// Runs steps until the routine waits for something that is not already satisfied.
void Step(Routine* r) {
    for (;;) {
        // Checked on every turn: a nested routine's first step may have stopped this one.
        if (r->stopped) return;
        r->running = true;
        bool more = false;
        try {
            more = r->body.MoveNext();
        } catch (...) {
            r->running = false;
            Debug::LogException(std::current_exception());
            End(r);
            return;
        }
        r->running = false;
        // The promise catches what the body throws, so a failure shows up here after MoveNext
        // returns false.
        if (auto e = r->body.error()) {
            Debug::LogException(e);
            End(r);
            return;
        }
        // The body may have stopped its own routine during the step; it ends here although it
        // yielded again.
        if (!more || r->stopped) {
            End(r);
            return;
        }
        r->wait = std::move(r->body.Current());
        r->yieldFrame = Time::frameCount();
        // Each wait is timed from the clock it will be compared with, so a realtime wait goes on
        // while scaled time stands still.
        r->yieldTime = std::holds_alternative<WaitForSecondsRealtime>(r->wait)
                           ? Time::realtimeSinceStartupAsDouble()
                           : Time::timeAsDouble();
        if (auto* nested = std::get_if<std::shared_ptr<IEnumerator>>(&r->wait)) {
            Behaviour* owner = r->owner.Get();
            auto body = std::move(**nested);
            // The child gets the same owner, so stopping everything of that owner stops parent and
            // child together.
            Coroutine child = owner ? Routines::Start(owner, std::move(body)) : Coroutine{};
            if (!child || !Routines::IsRunning(child)) continue;  // finished at once: go on
            // Replaces the nested body with the child's handle, which is what End looks for. A
            // child that finishes inside Start finds no such handle yet, so the loop above carries
            // the parent on instead.
            r->wait = child;
            return;
        }
        if (auto* c = std::get_if<Coroutine>(&r->wait); c && !Routines::IsRunning(*c)) continue;
        return;
    }
}

bool ReadyAtFramePoint(Routine* r, long long frame) {
    // A wait never ends in the frame it began, so WaitForSeconds(0) resumes one frame later.
    if (PointOf(r->wait) != Point::Frame || frame <= r->yieldFrame) return false;
    // A 0.5 s wait yielded at time 1.0 with frames of 0.25 is refused at 1.25 and ready at 1.5.
    // The next wait counts from the frame that resumed it, so lateness adds up.
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, std::monostate>)
                return true;
            else if constexpr (std::is_same_v<W, WaitForSeconds>)
                return Time::timeAsDouble() >= r->yieldTime + w.seconds;
            else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
                return Time::realtimeSinceStartupAsDouble() >= r->yieldTime + w.seconds;
            else if constexpr (std::is_same_v<W, WaitUntilTrue>)
                return w.predicate();
            else
                return false;  // nested routines resume when they end
        },
        r->wait);
}

void Compact() {
    auto& s = R();
    if (!s.dirty || s.walking > 0) return;
    // One such routine postpones the whole removal; dirty stays set, so a later call tries again.
    for (auto& r : s.list)
        if (r->stopped && r->running) return;  // still unwinding; try again later
    std::erase_if(s.list, [](const std::unique_ptr<Routine>& r) { return r->stopped; });
    s.dirty = false;
}

template <class Pred>
void RunWhere(Point point, Pred&& ready) {
    auto& s = R();
    // Routines started during the pass lie beyond n and wait for a later one.
    size_t n = s.list.size();
    ++s.walking;
    for (size_t i = 0; i < n && i < s.list.size(); ++i) {
        Routine* r = s.list[i].get();
        if (r->stopped || r->running || PointOf(r->wait) != point) continue;
        bool go = false;
        // A wait condition is caller code and may throw; that ends its routine just as a throwing
        // step does, and the pass goes on.
        try {
            go = ready(r);
        } catch (...) {
            Debug::LogException(std::current_exception());
            End(r);
            continue;
        }
        if (go) Step(r);
    }
    --s.walking;
    Compact();
}

void StopWhere(const std::function<bool(Routine*)>& match) {
    for (auto& r : R().list)
        if (!r->stopped && match(r.get())) {
            r->stopped = true;
            R().dirty = true;
        }
    Compact();
}

}  // namespace

Coroutine Routines::Start(Behaviour* owner, IEnumerator routine) {
    if (!owner || !routine.valid()) return {};
    GameObject* go = owner->gameObject();
    if (!go->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + go->name() +
                        "' is inactive!");
        return {};
    }
    auto& s = R();
    auto r = std::make_unique<Routine>();
    r->id = s.nextId++;
    r->owner = owner;
    r->ownerKey = owner;
    r->ownerObject = go;
    r->body = std::move(routine);
    Routine* raw = r.get();
    // Listed before its first step, so that the body can already be found and stopped from within
    // it.
    s.list.push_back(std::move(r));
    Step(raw);
    // The id is returned even if the routine ended in its first step; IsRunning tells the two
    // apart.
    return Coroutine{raw->id};
}

void Routines::Stop(Behaviour* owner, Coroutine c) {
    if (!c) return;
    // Both must match: a handle passed to a behaviour that does not own the routine stops nothing.
    StopWhere([&](Routine* r) { return r->id == c.id && r->ownerKey == owner; });
}

void Routines::StopAll(Behaviour* owner) {
    StopWhere([&](Routine* r) { return r->ownerKey == owner; });
}

bool Routines::IsRunning(Coroutine c) {
    return c && Find(c.id) != nullptr;
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& r : R().list) n += !r->stopped;
    return n;
}

void Routines::RunFramePoint() {
    long long frame = Time::frameCount();
    RunWhere(Point::Frame, [&](Routine* r) { return ReadyAtFramePoint(r, frame); });
}

// With two fixed steps in one frame, a yield stamped 0.02 is held at fixed time 0.02 and resumes
// at 0.04. A yield from an earlier frame passes whatever its stamp.
void Routines::RunFixedStep() {
    long long frame = Time::frameCount();
    double fixedTime = Time::fixedTimeAsDouble();
    // A routine that yielded inside this very fixed step waits for the next one.
    RunWhere(Point::Fixed,
             [&](Routine* r) { return !(r->yieldFrame == frame && r->yieldTime >= fixedTime); });
}

void Routines::RunEndOfFrame() {
    // A routine that yields the same wait again is not run twice, since the pass has moved beyond
    // its slot.
    RunWhere(Point::EndOfFrame, [](Routine*) { return true; });
}

// Matches this exact object; routines owned by its children need their own call.
void Routines::OnDeactivated(GameObject* go) {
    StopWhere([&](Routine* r) { return r->ownerObject == go; });
}

void Routines::OnDestroyed(Behaviour* b) {
    StopWhere([&](Routine* r) { return r->ownerKey == b; });
}

void Routines::Reset() {
    auto& s = R();
    // The bodies are destroyed after the fresh state is in place, so a destructor that calls back
    // in finds an empty list.
    auto old = std::move(s.list);
    s = RoutineState{};
    old.clear();
}

// --- Behaviour's routine members

Coroutine Behaviour::StartCoroutine(IEnumerator routine) {
    return Routines::Start(this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine routine) {
    Routines::Stop(this, routine);
}
void Behaviour::StopAllCoroutines() {
    Routines::StopAll(this);
}

}  // namespace engine
