#pragma once
// Named messages: SendMessage(obj, "Method", arg) calls every component on obj whose type
// registered a handler under that name, in component order. With no receiver it logs
// "SendMessage <method> has no receiver!". Animation events and messages from the Java side
// arrive this way. Handlers take no argument or one text argument (what the Java side sends);
// a handler without an argument ignores the text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class MessageRegistry {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), [method](Component* c, const std::optional<std::string>&) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)();
                return true;
            }
            return false;
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add(std::move(name), [method](Component* c, const std::optional<std::string>& arg) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)(arg.value_or(std::string()));
                return true;
            }
            return false;
        });
    }
    // The call answers whether it applied to the component.
    using Handler = std::function<bool(Component*, const std::optional<std::string>&)>;
    static void Add(std::string name, Handler handler);
};

// Exceptions of a handler reach the caller, as they would from a direct call.
void SendMessage(GameObject* obj, std::string_view method, std::optional<std::string> arg = std::nullopt);

}  // namespace engine
