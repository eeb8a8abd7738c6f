/*
 * Runs a frame as one fixed sequence: the clocks are written first, then the scene, task and
 * routine runners are called in turn with registered hooks between them. Later steps therefore
 * read the new frame's values through Time. Hooks, reset callbacks and one-shot render callbacks
 * sit in one LoopState, whose lists are handled so that a callback can register more while it
 * runs.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/Addressables.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Invoker.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct Hook {
    int token;
    FramePhase phase;
    std::function<void()> fn;
};

struct LoopState {
    std::vector<Hook> hooks;
    std::vector<std::pair<int, std::function<void()>>> resets;
    std::vector<std::function<void()>> beforeRender;
    std::vector<std::function<void()>> beforeRenderRunning;  // swapped in, so both keep their capacity
    int nextToken = 1;
    bool inFrame = false;
    double hookSeconds[static_cast<int>(FramePhase::Count)] = {};
};

LoopState& L() {
    static LoopState s;
    return s;
}

void RunHooks(FramePhase phase) {
    const auto start = std::chrono::steady_clock::now();
    struct Timed {
        FramePhase phase;
        std::chrono::steady_clock::time_point start;
        ~Timed() {
            L().hookSeconds[static_cast<int>(phase)] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } timed{phase, start};
    // Hooks added while running wait for the next frame.
    auto& hooks = L().hooks;
    size_t n = hooks.size();
    // The second bound matters when a hook removes hooks: n was taken before the loop and the list
    // may be shorter by now.
    for (size_t i = 0; i < n && i < hooks.size(); ++i) {
        if (hooks[i].phase != phase) continue;
        // Called through a copy, because the hook may add hooks, which can reallocate the vector,
        // or remove itself, which would destroy the function while it runs.
        auto fn = hooks[i].fn;
        SceneRuntime::Guarded(fn);
    }
}

}  // namespace

bool FrameLoop::InFrame() {
    return L().inFrame;
}

void FrameLoop::Step(double dt) {
    struct InFrameScope {
        // Restoring the old value keeps InFrame true for the outer frame if a callback calls Step
        // again.
        bool previous = L().inFrame;
        InFrameScope() { L().inFrame = true; }
        ~InFrameScope() { L().inFrame = previous; }
    } inFrame;
    // 1
    float udt = static_cast<float>(dt);
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = udt;
    Time::deltaTime_ = udt * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += udt;
    Time::realtime_ += udt;
    // 2
    Input::Latch();
    RunHooks(FramePhase::Input);
    // 3
    while (Time::fixedTime_ + Time::fixedDeltaTime_ <= Time::time_) {
        // Moved on before the callbacks, so they read the time at the step's end. A first frame of
        // 0.05 s at scale 1 steps at 0.02 and 0.04; the 0.01 left over counts towards the next
        // frame.
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        SceneRuntime::StartFlush();
        SceneRuntime::RunFixedUpdate();
        RunHooks(FramePhase::FixedDynamics);
        RunHooks(FramePhase::FixedContacts);
        TaskScheduler::RunFixedStep();
        Routines::RunFixedStep();
        Time::inFixedStep_ = false;
    }
    // 4
    RunHooks(FramePhase::Navigation);
    // 5
    MainThread::Drain();
    TaskScheduler::RunUpdatePoint();
    // 6
    SceneRuntime::StartFlush();
    SceneRuntime::RunUpdate();
    // 7
    Routines::RunFramePoint();
    Invoker::Run();
    RunHooks(FramePhase::Tweens);
    // 8, 9
    RunHooks(FramePhase::PathRequests);
    RunHooks(FramePhase::Animators);
    // 10
    SceneRuntime::RunLateUpdate();
    // 11
    RunHooks(FramePhase::Canvas);
    // 12
    auto& once = L().beforeRenderRunning;
    // After the swap, a callback that registers another pushes into the other list, so this loop's
    // iterators stay valid and the new one waits for the next frame.
    once.swap(L().beforeRender);
    for (auto& fn : once) SceneRuntime::Guarded(fn);
    once.clear();
    RunHooks(FramePhase::PreRender);
    // 13
    RunHooks(FramePhase::Render);
    // 14
    TaskScheduler::RunEndOfFrame();
    Routines::RunEndOfFrame();
    SceneRuntime::ProcessDestroys();
    SceneManager::AdvanceOperations();
    Addressables::AdvanceOperations();
    RunHooks(FramePhase::EndOfFrame);
}

int FrameLoop::AddPhaseCallback(FramePhase phase, std::function<void()> fn) {
    // One counter serves hooks and reset callbacks, so a token given to the wrong remove function
    // matches nothing.
    int t = L().nextToken++;
    L().hooks.push_back({t, phase, std::move(fn)});
    return t;
}

void FrameLoop::RemovePhaseCallback(int token) {
    std::erase_if(L().hooks, [&](const Hook& h) { return h.token == token; });
}

int FrameLoop::AddResetCallback(std::function<void()> fn) {
    int t = L().nextToken++;
    L().resets.emplace_back(t, std::move(fn));
    return t;
}

void FrameLoop::RemoveResetCallback(int token) {
    std::erase_if(L().resets, [&](const auto& r) { return r.first == token; });
}

void FrameLoop::RunResetCallbacks() {
    // Iterates a copy, so a callback can add or remove reset callbacks; such changes count from
    // the next reset.
    auto resets = L().resets;
    for (auto& r : resets) SceneRuntime::Guarded(r.second);
    L().beforeRender.clear();
}

double FrameLoop::HookSeconds(FramePhase phase) {
    return phase == FramePhase::Count ? 0 : L().hookSeconds[static_cast<int>(phase)];
}

void FrameLoop::OnBeforeFirstCameraRender(std::function<void()> fn) {
    L().beforeRender.push_back(std::move(fn));
}

}  // namespace engine
