#pragma once
// Objects shipped inside the application by path. A path registered with Register<T> makes its
// object at the first Load and returns that same object at every later Load; an unknown path,
// or a path of another type, loads null. Loaded objects are dropped by Reset (engine reset).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Resources {
public:
    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        Entries()[std::move(path)] = Entry{typeid(T), [f = std::move(factory)] { return std::shared_ptr<void>(f()); }, {}};
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto it = Entries().find(path);
        if (it == Entries().end() || it->second.type != typeid(T)) return nullptr;
        if (!it->second.loaded) it->second.loaded = it->second.make();
        return std::static_pointer_cast<T>(it->second.loaded);
    }
    static void Reset() {
        for (auto& [path, e] : Entries()) e.loaded.reset();
    }

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> loaded;
    };
    static std::map<std::string, Entry>& Entries() {
        static std::map<std::string, Entry> e;
        return e;
    }
};

}  // namespace engine
