#pragma once
// Delayed calls on behaviours in scaled time (Invoke, InvokeRepeating) and the method registry
// that lets them name methods. A call is due at time + delay and runs in the frame's routine
// phase of the first frame that reaches it, never synchronously; a repeating call keeps its
// grid. Delayed calls survive disabling and deactivation; destroying the behaviour ends them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;

class MethodRegistry {
public:
    // Makes `T::method` callable by name on any T (or subclass).
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(
            std::move(name),
            [method](Behaviour* b) {
                if (auto* t = dynamic_cast<T*>(b)) {
                    (t->*method)();
                    return true;
                }
                return false;
            },
            [](Behaviour* b) { return dynamic_cast<T*>(b) != nullptr; });
    }
    static bool Has(Behaviour* b, std::string_view name);
    // Calls the first registered method of that name that applies to b; false if none.
    static bool Call(Behaviour* b, std::string_view name);
    static void Add(std::string name, std::function<bool(Behaviour*)> call,
                    std::function<bool(Behaviour*)> applies);
};

class Invoker {
public:
    static void Schedule(Behaviour* b, std::string name, std::function<void()> call, float delay,
                         float period, bool repeating);
    static void Cancel(Behaviour* b, std::string_view name);  // empty name: all
    static bool Pending(const Behaviour* b, std::string_view name);
    static void Run();
    static void OnDestroyed(Behaviour* b);
    static void Reset();
};

}  // namespace engine
