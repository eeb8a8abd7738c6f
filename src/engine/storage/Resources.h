#pragma once
// Where the game's read-only data files (palette, flags, bot names, settings, layer table) are
// found at run time. The data folder is, in this order:
//   1. $TOLVERN_DATA when set (even when it does not exist, so errors name it);
//   2. <prefix>/share/tolvern beside an installed binary (<prefix>/bin/<binary>), as
//      `cmake --install` lays it out, and wherever that pair is copied to;
//   3. data/ in the source tree the binary was built from, for builds run in place.
// Everything is looked up at each call: a changed environment takes effect at once.
//
// It also holds the objects shipped inside the application by path: a path registered with
// Register<T> makes its object at the first Load and returns that same object at every later
// Load; an unknown path, or a path of another type, loads null. Loaded objects are dropped by
// Reset (engine reset).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    // The data folder chosen by the rules above.
    static std::filesystem::path DataFolder();
    // `relative` below the data folder ("core/BotNames.json"), whether or not it exists.
    static std::string PathOf(std::string_view relative);
    // The whole file; a missing or unreadable file throws FileNotFoundException naming the path
    // tried.
    static std::string ReadAllText(std::string_view relative);
    // Where the running binary lives (empty when the system does not say).
    static std::filesystem::path ExecutableFolder();

    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        Entries().insert_or_assign(std::move(path),
                                   Entry{typeid(T), [f = std::move(factory)] { return std::shared_ptr<void>(f()); }, {}});
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto it = Entries().find(path);
        if (it == Entries().end() || it->second.type != typeid(T)) return nullptr;
        if (!it->second.loaded) it->second.loaded = it->second.make();
        return std::static_pointer_cast<T>(it->second.loaded);
    }
    // Frees assets nothing references and forces a collection of released memory. Objects
    // here are freed when their last owner lets go, so there is nothing left to sweep: both are
    // kept so callers state where a platform with a collector would sweep.
    static void UnloadUnusedAssets() {}
    static void CollectGarbage() {}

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
