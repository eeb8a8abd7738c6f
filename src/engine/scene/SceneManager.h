#pragma once
// Scenes are builders registered by name. Loading one runs its builder inside a build scope,
// then the Awake/OnEnable batch, then raises sceneLoaded; Starts follow at the next start
// flush. A single load first destroys every object outside the persistent scene.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload; advances at the end of each frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, a load stops at 0.9 and does not activate.
    bool allowSceneActivation = true;
    int priority = 0;
    // Runs when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);
    const std::string& sceneName() const { return sceneName_; }
    Scene scene() const { return scene_; }

    // Awaitable from tasks: resumes when done. Awaiting goes through a small awaiter that points
    // at the operation, which cannot be copied, so no compiler can await a copy of it.
    struct Awaiter {
        AsyncOperation* op;
        bool await_ready() const { return op->done_; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool unload_ = false;
    float progress_ = 0;
    bool done_ = false;
    Scene scene_;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
    void Finish();
};

class SceneManager {
public:
    using Builder = std::function<void(Scene)>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // Forgets a builder (a build without that scene); loaded scenes stay.
    static void UnregisterScene(std::string_view name);

    // Asked for inside a frame (from an update, a callback, a routine) or during another load,
    // the load waits: for the end of the frame, or for the load in progress to finish. The
    // caller's frame finishes first; then the old scene's objects get OnDisable/OnDestroy, the
    // new scene's Awake/OnEnable run and sceneLoaded is raised; Start and the first Update come
    // next frame. Outside the frame loop (start-up, tests) it completes before returning.
    // Returns the new scene, not yet loaded while it waits (invalid, with an error, for an
    // unknown name).
    static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Immediate unload: destroys the scene's objects, then raises sceneUnloaded.
    static bool UnloadScene(Scene scene);
    static bool UnloadScene(std::string_view name) { return UnloadScene(GetSceneByName(name)); }
    // Unloads at the end of the frame.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name) {
        return UnloadSceneAsync(GetSceneByName(name));
    }

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    // Loaded scenes, without the persistent one.
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene> sceneUnloaded;
    static Event<Scene, Scene> activeSceneChanged;

    // End-of-frame step of pending operations (frame loop).
    static void AdvanceOperations();
    // Forgets loaded state and pending operations; registered builders stay.
    static void Reset();
};

}  // namespace engine
