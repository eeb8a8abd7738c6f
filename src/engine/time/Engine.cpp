#include "engine/time/Engine.h"

#include "engine/android/AndroidJava.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Resources.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Invoker.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
long long FrameSource() {
    return Time::frameCount();
}
void OnDestroyed(Behaviour* b) {
    Routines::OnDestroyed(b);
    Invoker::OnDestroyed(b);
}
}  // namespace

void Engine::Initialize() {
    MainThread::Bind();
    Debug::SetFrameSource(&FrameSource);
    SceneRuntime::SetBehaviourHooks(&Routines::OnDeactivated, &OnDestroyed);
}

void Engine::Reset() {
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
    FrameLoop::RunResetCallbacks();
    Time::Reset();
    Initialize();
}

}  // namespace engine
