/*
 * Delivers a message named by text to the components of a game object, through a table that keeps
 * a list of handlers under each name. Registering appends to a list, and sending offers each
 * component that list until one handler accepts. A null object ends in the same error as a message
 * nobody takes.
 */
#include "engine/scene/SendMessage.h"

#include <map>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::map<std::string, std::vector<MessageRegistry::Handler>, std::less<>>& Handlers() {
    static std::map<std::string, std::vector<MessageRegistry::Handler>, std::less<>> h;
    return h;
}
}  // namespace

void MessageRegistry::Add(std::string name, Handler handler) {
    Handlers()[std::move(name)].push_back(std::move(handler));
}

void SendMessage(GameObject* obj, std::string_view method, std::optional<std::string> arg) {
    bool received = false;
    auto it = Handlers().find(method);
    if (obj && it != Handlers().end()) {
        // Works on a copy, so a handler that registers another one under this name cannot
        // invalidate the iteration.
        auto handlers = it->second;
        for (Component* c : obj->GetComponents<Component>()) {
            // One call per component: the most recently registered handler that applies.
            for (auto h = handlers.rbegin(); h != handlers.rend(); ++h)
                if ((*h)(c, arg)) {
                    received = true;
                    break;
                }
        }
    }
    if (!received) Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}

}  // namespace engine
