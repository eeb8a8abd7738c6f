#include "engine/tasks/Invoker.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct Method {
    std::string name;
    std::function<bool(Behaviour*)> call;
    std::function<bool(Behaviour*)> applies;
};

std::vector<Method>& Methods() {
    static std::vector<Method> m;
    return m;
}

struct Call {
    Handle<Behaviour> owner;
    const Behaviour* key;
    std::string name;
    std::function<void()> call;  // empty: call the named method
    double due;
    float period;
    bool repeating;
    uint64_t seq;
    bool cancelled = false;
};

using Due = std::pair<double, uint64_t>;

struct InvokeState {
    std::vector<Call> calls;
    uint64_t seq = 0;
    std::vector<Due> due;  // Run's queue storage, kept between frames
};

InvokeState& I() {
    static InvokeState s;
    return s;
}

}  // namespace

void MethodRegistry::Add(std::string name, std::function<bool(Behaviour*)> call,
                         std::function<bool(Behaviour*)> applies) {
    Methods().push_back({std::move(name), std::move(call), std::move(applies)});
}

bool MethodRegistry::Call(Behaviour* b, std::string_view name) {
    for (auto& m : Methods())
        if (m.name == name && m.call(b)) return true;
    return false;
}

bool MethodRegistry::Has(Behaviour* b, std::string_view name) {
    for (auto& m : Methods())
        if (m.name == name && m.applies(b)) return true;
    return false;
}

void Invoker::Schedule(Behaviour* b, std::string name, std::function<void()> call, float delay, float period,
                       bool repeating) {
    auto& s = I();
    s.calls.push_back(Call{Handle<Behaviour>(b), b, std::move(name), std::move(call),
                           Time::timeAsDouble() + delay, period, repeating, s.seq++});
}

void Invoker::Cancel(Behaviour* b, std::string_view name) {
    for (auto& c : I().calls)
        if (c.key == b && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Invoker::Pending(const Behaviour* b, std::string_view name) {
    for (auto& c : I().calls)
        if (!c.cancelled && c.key == b && (name.empty() || c.name == name)) return true;
    return false;
}

void Invoker::Run() {
    auto& s = I();
    double now = Time::timeAsDouble();
    // Due times in order (due, then scheduling order). A repeating call keeps its grid and fires
    // at every due time the frame reached, so a period shorter than the frame fires several
    // times in it; calls scheduled while this runs wait for the next frame.
    // A min-heap on the kept storage (a run nested in a call takes storage of its own).
    std::vector<Due> queue;
    queue.swap(s.due);
    queue.clear();
    const std::greater<Due> later;
    auto push = [&](double due, uint64_t seq) {
        queue.emplace_back(due, seq);
        std::push_heap(queue.begin(), queue.end(), later);
    };
    for (auto& c : s.calls)
        if (!c.cancelled && c.due <= now) push(c.due, c.seq);
    // Calls may schedule or cancel others, so find each by its sequence number when its turn comes.
    while (!queue.empty()) {
        uint64_t seq = queue.front().second;
        std::pop_heap(queue.begin(), queue.end(), later);
        queue.pop_back();
        auto it = std::find_if(s.calls.begin(), s.calls.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == s.calls.end() || it->cancelled) continue;
        Behaviour* b = it->owner.Get();
        if (!b) {
            it->cancelled = true;
            continue;
        }
        // A call that fires once is done with its callable and name: they move out (nothing
        // reads those of a cancelled entry); a repeating one keeps them.
        std::function<void()> fn;
        std::string name;
        if (it->repeating) {
            fn = it->call;
            name = it->name;
            it->due += it->period > 0 ? it->period : 0.0;
        } else {
            fn = std::move(it->call);
            name = std::move(it->name);
            it->cancelled = true;
        }
        SceneRuntime::Guarded([&] {
            if (fn)
                fn();
            else
                MethodRegistry::Call(b, name);
        });
        it = std::find_if(s.calls.begin(), s.calls.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == s.calls.end() || !it->repeating || it->cancelled) continue;
        if (it->period <= 0)
            it->due = now + 1e-9;  // a zero period fires once per frame
        else if (it->due <= now)
            push(it->due, seq);
    }
    if (queue.capacity() > s.due.capacity()) queue.swap(s.due);
    std::erase_if(s.calls, [](const Call& c) { return c.cancelled; });
}

void Invoker::OnDestroyed(Behaviour* b) {
    Cancel(b, "");
}

void Invoker::Reset() {
    I() = InvokeState{};
}

// --- Behaviour's delayed-call members

void Behaviour::Invoke(std::string_view methodName, float time) {
    if (!MethodRegistry::Has(this, methodName)) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(methodName) +
                        " couldn't be called.");
        return;
    }
    Invoker::Schedule(this, std::string(methodName), {}, time, 0, false);
}

void Behaviour::InvokeRepeating(std::string_view methodName, float time, float repeatRate) {
    if (!MethodRegistry::Has(this, methodName)) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(methodName) +
                        " couldn't be called.");
        return;
    }
    Invoker::Schedule(this, std::string(methodName), {}, time, repeatRate, true);
}

void Behaviour::Invoke(std::string name, std::function<void()> call, float time) {
    Invoker::Schedule(this, std::move(name), std::move(call), time, 0, false);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, float time, float repeatRate) {
    Invoker::Schedule(this, std::move(name), std::move(call), time, repeatRate, true);
}

void Behaviour::CancelInvoke() {
    Invoker::Cancel(this, "");
}
void Behaviour::CancelInvoke(std::string_view methodName) {
    Invoker::Cancel(this, methodName);
}
bool Behaviour::IsInvoking() const {
    return Invoker::Pending(this, "");
}
bool Behaviour::IsInvoking(std::string_view methodName) const {
    return Invoker::Pending(this, methodName);
}

}  // namespace engine
