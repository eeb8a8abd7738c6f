/*
 * Loads and unloads scenes by running builders registered under a name. Activate does the actual
 * load: it tears down the old scenes in single mode, runs the builder and raises the events. A
 * synchronous load goes there directly unless a frame or another load is in progress; in that case
 * it is put on a waiting list. AdvanceOperations, called to move things along between frames,
 * works through that list first and then through the asynchronous operations.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/FrameLoop.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

// The transparent comparison std::less<> lets find take a string_view without building a string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> b;
    return b;
}

std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
    static std::vector<std::shared_ptr<AsyncOperation>> p;
    return p;
}

// Synchronous loads waiting for the end of the frame or for the load in progress.
struct WaitingLoad {
    // The scene value was already given to the caller when the load was put off, so the same
    // SceneData has to be filled later.
    std::string name;
    LoadSceneMode mode;
    SceneData* scene;
};
struct LoadState {
    std::vector<WaitingLoad> waiting;
    int depth = 0;  // loads in progress (a builder or an Awake asking for another load)
};
LoadState& Loads() {
    static LoadState s;
    return s;
}

void LogUnknown(std::string_view name) {
    Debug::LogError(
        "Scene '" + std::string(name) +
        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
        "has not been loaded.");
}

// Destroys every root of a scene, with callbacks, and forgets the scene.
void TearDownScene(SceneData* d) {
    // OnDestroy handlers may make new roots here; they go too (a bounded number of rounds).
    for (int round = 0; round < 16 && !d->roots.empty(); ++round) {
        // Copied because destroying a root can change d->roots during the walk.
        auto roots = d->roots;
        for (GameObject* g : roots) SceneRuntime::DestroyNow(g);
    }
    SceneRuntime::ForgetScene(d);
}

// Runs one load from start to end. made is the scene handed out earlier by a postponed load;
// without it a new one is created. An unknown name is logged and changes nothing, as it is checked
// before any teardown.
Scene Activate(const std::string& name, LoadSceneMode mode, SceneData* made = nullptr) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        LogUnknown(name);
        return Scene();
    }
    // Counts the load for as long as this function runs, event handlers included, and is undone on
    // every way out. LoadScene calls made meanwhile see a depth above 0 and wait.
    struct Depth {
        Depth() { ++Loads().depth; }
        ~Depth() { --Loads().depth; }
    } depth;
    // Taken before the teardown, which forgets the scene that was active.
    Scene previousActive(SceneRuntime::LoadedScenes().empty() ? nullptr : SceneRuntime::ActiveScene());
    if (mode == LoadSceneMode::Single) {
        // A copy, since each teardown takes its scene out of the runtime's records.
        auto old = SceneRuntime::LoadedScenes();
        for (SceneData* d : old) {
            TearDownScene(d);
            SceneRuntime::Guarded([&] { SceneManager::sceneUnloaded.Raise(Scene(d)); });
        }
    }
    SceneData* d = made ? made : SceneRuntime::NewScene(name);
    Scene scene(d);
    SceneRuntime::MarkLoaded(d);
    // Set before the builder runs, so the new scene is already the active one while its objects
    // are made. An additive load leaves the active scene alone.
    if (mode == LoadSceneMode::Single) SceneRuntime::SetActiveScene(d);
    SceneRuntime::BeginBuild(d);
    // A builder that fails is logged, and the load carries on with whatever it had made. EndBuild
    // still has to run to close the BeginBuild above.
    try {
        it->second(scene);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    SceneRuntime::EndBuild();
    // Handlers learn of the change of active scene before they hear that the scene was loaded.
    if (mode == LoadSceneMode::Single && previousActive != scene)
        SceneRuntime::Guarded([&] { SceneManager::activeSceneChanged.Raise(previousActive, scene); });
    SceneRuntime::Guarded([&] { SceneManager::sceneLoaded.Raise(scene, mode); });
    return scene;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    // A handler added after completion runs at once, because the list is not walked again.
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Awaiter::await_suspend(std::coroutine_handle<> h) {
    // The coroutine is resumed from within Finish, among the other completion handlers and in the
    // order they were added.
    op->completed_.push_back([h](AsyncOperation&) { h.resume(); });
}

void AsyncOperation::Finish() {
    progress_ = 1;
    // Set before the handlers run, so one that calls OnCompleted again gets its function run
    // directly. The list is moved out first, so the loop does not walk a vector that could change
    // under it.
    done_ = true;
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& f : fns) SceneRuntime::Guarded([&] { f(*this); });
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Builders()[std::move(name)] = std::move(builder);
}

void SceneManager::UnregisterScene(std::string_view name) {
    // Erased through the iterator, as find accepts a string_view here.
    if (auto it = Builders().find(name); it != Builders().end()) Builders().erase(it);
}

bool SceneManager::HasScene(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        LogUnknown(name);
        return Scene();
    }
    LoadState& loads = Loads();
    // Replacing scenes now would pull objects from under the running frame or load. The caller
    // gets a Scene that is valid but whose content comes only when the waiting load is activated.
    if (FrameLoop::InFrame() || loads.depth > 0) {
        SceneData* d = SceneRuntime::NewScene(std::string(name));
        loads.waiting.push_back({std::string(name), mode, d});
        return Scene(d);
    }
    Scene scene = Activate(std::string(name), mode);
    // Loads asked for by this load's Awakes, in order.
    for (int round = 0; round < 64 && !loads.waiting.empty(); ++round) {
        // Copied and removed before activation, since Activate may append to the same vector.
        auto next = loads.waiting.front();
        loads.waiting.erase(loads.waiting.begin());
        Activate(next.name, next.mode, next.scene);
    }
    return scene;
}

// Only queues the load; nothing is built until AdvanceOperations gets to it. An unknown name gives
// null, so the result needs a check before it is awaited.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        LogUnknown(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    Pending().push_back(op);
    return op;
}

bool SceneManager::UnloadScene(Scene scene) {
    SceneData* d = scene.data();
    // The persistent scene cannot be unloaded, nor can a scene that is still waiting for its load.
    if (!d || !d->loaded || d->persistent) return false;
    TearDownScene(d);
    SceneRuntime::Guarded([&] { sceneUnloaded.Raise(scene); });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneData* d = scene.data();
    // Refuses the same scenes as UnloadScene, but straight away. The tests run again when the
    // operation is carried out.
    if (!d || !d->loaded || d->persistent) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = d->name;
    op->unload_ = true;
    op->scene_ = scene;
    Pending().push_back(op);
    return op;
}

void SceneManager::AdvanceOperations() {
    // Loads asked for during this frame, in order; those their Awakes ask for wait a frame.
    auto waiting = std::move(Loads().waiting);
    Loads().waiting.clear();
    for (auto& w : waiting) Activate(w.name, w.mode, w.scene);
    auto ops = Pending();  // operations started by completions wait for the next frame
    for (auto& op : ops) {
        if (op->done_) continue;
        if (op->unload_) {
            UnloadScene(op->scene_);
            op->Finish();
            continue;
        }
        // Progress moves one stage per call: an operation at 0 reads 0.5 after the first call and
        // 0.9 after the second, and is activated in the third.
        if (op->progress_ < 0.9f) {
            op->progress_ = op->progress_ < 0.5f ? 0.5f : 0.9f;
            continue;
        }
        // Holds the operation at 0.9 for as long as the caller withholds permission; it is looked
        // at again on each call.
        if (!op->allowSceneActivation) continue;
        op->scene_ = Activate(op->sceneName_, op->mode_);
        op->Finish();
    }
    // Finished operations are removed only after the loop. The queue's reference goes, while a
    // caller's shared pointer keeps the operation readable.
    std::erase_if(Pending(), [](const std::shared_ptr<AsyncOperation>& o) { return o->done_; });
}

Scene SceneManager::GetActiveScene() {
    return Scene(SceneRuntime::ActiveScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* d = scene.data();
    if (!d || !d->loaded || d->persistent) return false;
    Scene previous = GetActiveScene();
    SceneRuntime::SetActiveScene(d);
    // Choosing the scene that is already active succeeds without raising the event.
    if (previous != scene) activeSceneChanged.Raise(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // Takes the first match among loaded scenes, so a scene whose load is still waiting is not
    // found, and further scenes of the same name are hidden behind the first.
    for (SceneData* d : SceneRuntime::LoadedScenes())
        if (d->name == name) return Scene(d);
    return Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(SceneRuntime::LoadedScenes().size());
}

Scene SceneManager::GetSceneAt(int index) {
    auto& l = SceneRuntime::LoadedScenes();
    // An index outside the list gives an empty Scene.
    return index >= 0 && index < static_cast<int>(l.size()) ? Scene(l[index]) : Scene();
}

// Drops queued operations without finishing them, so their completion handlers do not run.
// Registered builders are kept.
void SceneManager::Reset() {
    Pending().clear();
    Loads() = LoadState{};
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

}  // namespace engine
