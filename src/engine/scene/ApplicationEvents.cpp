#include "engine/scene/ApplicationEvents.h"

#include "engine/scene/Handle.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {
template <class F>
void ToActive(F&& f) {
    SceneRuntime::ForEachBehaviour([&](Behaviour* b) {
        if (b->gameObject()->activeInHierarchy()) SceneRuntime::Guarded([&] { f(b); });
    });
}
}  // namespace

void ApplicationEvents::SendPause(bool paused) {
    ToActive([&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void ApplicationEvents::SendFocus(bool focused) {
    ToActive([&](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void ApplicationEvents::GoToBackground() {
    SendFocus(false);
    SendPause(true);
}

void ApplicationEvents::ReturnToForeground() {
    SendPause(false);
    SendFocus(true);
}

void ApplicationEvents::Quit() {
    ToActive([](Behaviour* b) { b->OnApplicationQuit(); });
    std::vector<GameObject*> roots;
    for (GameObject* g : SceneRuntime::AllGameObjects())
        if (!g->transform()->parent()) roots.push_back(g);
    // Every object is disabled before any is destroyed: a disable handler may still reach the
    // other objects of the game (the ones made before it included).
    std::vector<Handle<GameObject>> live(roots.begin(), roots.end());
    for (auto& h : live)
        if (GameObject* g = h.Get(); g && g->activeInHierarchy()) SceneRuntime::Deactivate(g);
    for (auto& h : live)
        if (GameObject* g = h.Get()) SceneRuntime::DestroyNow(g);
}

}  // namespace engine
