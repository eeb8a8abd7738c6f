#pragma once
// The frame loop. Step(dt) runs one frame in these phases:
//   1 clocks advance                      8 path requests          (hook)
//   2 input                     (hook)    9 animators              (hook)
//   3 fixed steps: start flush, fixed     10 late update
//     update, dynamics (hook), contacts   11 canvas and layout     (hook)
//     (hook), fixed-step waits            12 before the first camera renders: one-shot
//   4 navigation                (hook)       callbacks, then the pre-render hook
//   5 update point: main-thread hand-off  13 render                (hook)
//     queue, then task continuations      14 end of frame: end-of-frame waits, deferred
//   6 start flush, update                    destroys, scene operations, addressable
//                                            operations, then the hook
//   7 frame routines, due delayed calls, tweens (hook)
// Other engine areas plug into the hooks without touching the loop. Fixed steps run while
// fixed time + fixed dt <= time, so none run at time scale 0, and they are not capped.
#include <functional>

namespace engine {

enum class FramePhase {
    Input,
    FixedDynamics,
    FixedContacts,
    Navigation,
    Tweens,
    PathRequests,
    Animators,
    Canvas,
    PreRender,
    Render,
    EndOfFrame,
    Count
};

class FrameLoop {
public:
    // One frame of `dt` unscaled seconds.
    static void Step(double dt);
    // True while Step runs (game code asking for a scene load is then inside a frame).
    static bool InFrame();

    // Hooks stay registered across engine resets; areas clear their own state in a reset hook.
    static int AddPhaseCallback(FramePhase phase, std::function<void()> fn);
    static void RemovePhaseCallback(int token);
    static int AddResetCallback(std::function<void()> fn);
    static void RemoveResetCallback(int token);
    static void RunResetCallbacks();

    // Wall seconds spent in the hooks of a phase since the process started (the physics, the
    // navigation and the render areas each run there); for reports of where a run's time went.
    static double HookSeconds(FramePhase phase);

    // Runs once, just before the first camera renders in this frame (or the next frame when
    // that point has passed).
    static void OnBeforeFirstCameraRender(std::function<void()> fn);
};

}  // namespace engine
