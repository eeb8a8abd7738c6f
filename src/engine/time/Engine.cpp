/*
 * Connects the engine's subsystems at startup and returns them to their starting state on request.
 * Initialize installs the callbacks through which the scene, animation, navigation and layout code
 * is driven. Reset tears down running work first, then scene objects, then registries and device
 * state, and finally calls Initialize again. The order of the calls in Reset matters, since later
 * steps release what earlier ones may still hold.
 */
#include "engine/time/Engine.h"

#include "engine/android/AndroidJava.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameState.h"
#include "engine/di/SceneContext.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/net/Reachability.h"
#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/storage/StorageSync.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Invoker.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
long long FrameSource() {
    return Time::frameCount();
}
// The destroy hook is a single function, so this one passes the event on to both coroutines and
// delayed calls. Deactivation is wired to Routines alone.
void OnDestroyed(Behaviour* b) {
    Routines::OnDestroyed(b);
    Invoker::OnDestroyed(b);
}
}  // namespace

// Runs again at the end of every Reset, so each install call here has to work when repeated.
void Engine::Initialize() {
    MainThread::Bind();
    Debug::SetFrameSource(&FrameSource);
    SceneRuntime::SetBehaviourHooks(&Routines::OnDeactivated, &OnDestroyed);
    Animator::InstallFrameHook();
    Animation::InstallFrameHook();
    NavMeshAgent::InstallFrameHooks();
    RectTransform::InstallFrameHook();
    SetExecutionOrder<di::SceneContext>(di::SceneContext::kExecutionOrder);
}

void Engine::Reset() {
    // Read before GameState::Clear, so that the restart at the end reflects the state on entry.
    const bool gameStarted = GameState::Started();
    MainThread::Clear();
    Routines::Reset();
    Invoker::Reset();
    TaskScheduler::Reset();  // orphans waiting tasks; objects below may hold some
    Addressables::Reset();
    JavaSide::Reset();
    QualitySettings::Reset();
    Resources::Reset();
    SceneManager::Reset();
    SceneRuntime::Reset();
    TaskScheduler::Reset();  // frames released by the objects just freed
    GameState::Clear();      // after the objects: nothing may still point into the registries
    TaskScheduler::Reset();  // anything the registries held
    FrameLoop::RunResetCallbacks();
    // Done while the write listener is still set; the next line removes it.
    PlayerPrefs::EndAllBatches();  // a batch its holder never ended is committed, not dropped
    PlayerPrefs::SetWriteListener(nullptr);
    Application::Reset();
    SystemInfo::Reset();
    Haptics::Reset();
    Reachability::Reset();
    Screen::ResetSafeArea();
    StorageSync::Reset();
    Physics::gravity = Physics::kDefaultGravity;
    Input::Reset();
    NavMesh::RemoveAllNavMeshData();
    Time::Reset();
    // Placed after all the resets so that none of them can undo a hook installed here.
    Initialize();
    // Comes last, when the hooks are in place again, and only if the game had been started before.
    if (gameStarted) GameState::Start();
}

}  // namespace engine
