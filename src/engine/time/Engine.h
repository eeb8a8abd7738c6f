#pragma once
// Start-up and tear-down of the headless engine as a whole.
namespace engine {

class Engine {
public:
    // Binds the calling thread as the main thread, stamps log lines with the frame count and
    // wires the scene model to routines and delayed calls. Safe to call more than once.
    static void Initialize();
    // Back to a fresh start without running any callback: every object, scene, task, routine,
    // delayed call and queued hand-off is dropped and the clocks restart; game-wide state
    // (engine::GameState: registries, statics, static events) is cleared and, when the game had
    // started, started again. Registered scene and template builders, the type registry, the
    // game's start-up and reset functions and frame-loop hooks stay.
    static void Reset();
};

}  // namespace engine
