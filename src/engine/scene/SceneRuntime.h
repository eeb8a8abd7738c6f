#pragma once
// The engine's scene state and lifecycle machinery: the loaded scenes, the Awake/OnEnable
// batches, the start flush, the per-frame lists, deferred destroys and the build scope used by
// scene and template builders. Engine-internal: only src/engine includes it (a ctest checks).
// Game code uses GameObject, Behaviour, SceneManager, Templates and FindObjects.h; tests use
// Engine::Reset and the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Behaviour;
class Component;
class Transform;

struct SceneData {
    int handle = 0;
    std::string name;
    std::vector<GameObject*> roots;
    bool loaded = false;
    bool persistent = false;
};

class SceneRuntime {
public:
    // --- scenes
    static SceneData* ActiveScene();
    static void SetActiveScene(SceneData* s);
    static SceneData* PersistentScene();  // made on first use
    static SceneData* NewScene(std::string name);
    // Loaded scenes in load order; the persistent scene is not among them.
    static const std::vector<SceneData*>& LoadedScenes();
    static void MarkLoaded(SceneData* s);
    static void ForgetScene(SceneData* s);  // after its objects are gone
    // Makes a root object (and its subtree) belong to another scene, as its last root.
    static void MoveRootToScene(GameObject* root, SceneData* s);
    static void SetSubtreeScene(GameObject* top, SceneData* s);

    // --- building: objects made while a build is open stay dormant (no Awake) until it closes,
    // then run one batch ordered by (execution order, depth-first position, component index).
    static void BeginBuild(SceneData* target);
    // Returns the objects made by this build, in creation order.
    static std::vector<GameObject*> EndBuild();
    static bool Building();
    static SceneData* BuildTarget();

    // --- lifecycle
    // Brings a subtree whose activeInHierarchy should now be true to life. `batch` orders by
    // execution order first (scene activation, Instantiate); otherwise depth-first order.
    static void Activate(GameObject* top, bool batch);
    static void Deactivate(GameObject* top);
    static void RefreshActivity(GameObject* go);
    // True while `go`'s own Awake runs inside an activation pass: it may switch itself off.
    static bool AwakeningItself(const GameObject* go);
    static void EnableBehaviour(Behaviour* b);
    static void DisableBehaviour(Behaviour* b);
    static void AwakeNewComponent(GameObject* go, Component* c);

    // --- frame phases
    static void StartFlush();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Deferred destroys whose time has come; frees what was torn down.
    static void ProcessDestroys();
    static void QueueDestroy(Object* obj, float delay);
    static void DestroyNow(Object* obj);

    // Every live game object in instance-id order.
    static const std::vector<GameObject*>& AllGameObjects();
    static void ForEachBehaviour(const std::function<void(Behaviour*)>& f);

    // Runs a callback with the engine's isolation: an exception is logged, never thrown on.
    template <class F>
    static void Guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackException(e);
        } catch (...) {
            LogCallbackException();
        }
    }
    static void LogCallbackException(const std::exception& e);
    static void LogCallbackException();

    // Marks a contact callback running: the contact pass is walking the colliders, so an
    // immediate destroy is refused (with an error) until it returns.
    class ContactCallbackScope {
    public:
        ContactCallbackScope();
        ~ContactCallbackScope();
        ContactCallbackScope(const ContactCallbackScope&) = delete;
        ContactCallbackScope& operator=(const ContactCallbackScope&) = delete;
    };
    static bool InContactCallback();

    // Tears everything down without callbacks (test tear-down, shutdown).
    static void Reset();
    // Hooks other engine areas use to drop per-behaviour state (routines, delayed calls).
    static void SetBehaviourHooks(void (*onDeactivated)(GameObject*), void (*onDestroyed)(Behaviour*));

private:
    friend class GameObject;
    friend struct SceneRuntimeImpl;
    friend class Transform;
    static void Register(GameObject* go);
    static void Unregister(GameObject* go);
};

}  // namespace engine
