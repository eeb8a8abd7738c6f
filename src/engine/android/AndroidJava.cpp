/*
 * Answers calls to Java classes with C++ handlers found by class name and member name. Invoke
 * hands each call to Dispatch, which records it, finds the handler and returns its value or throws
 * AndroidJavaException. Handlers, recorded calls, window flags, asset lists and the id counter
 * live in one shared State, which Reset brings back to its start. Dispatch, Register and
 * Unregister first install the built-in handlers if there are none.
 */
#include "engine/android/AndroidJava.h"

#include <cctype>
#include <map>
#include <type_traits>

#include "engine/storage/Application.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SendMessage.h"
#include "engine/tasks/MainThread.h"

namespace engine {

namespace {

// These names are also handler keys: an object's class name must match one exactly for its members
// to be found.
constexpr const char* kPlayer = "com.unity3d.player.UnityPlayer";
constexpr const char* kActivity = "com.unity3d.player.UnityPlayerActivity";
constexpr const char* kWindow = "android.view.Window";
constexpr const char* kLayoutParams = "android.view.WindowManager$LayoutParams";
constexpr const char* kContext = "android.app.Application";
constexpr const char* kAssetManager = "android.content.res.AssetManager";
constexpr const char* kResolver = "android.content.ContentResolver";
constexpr const char* kSecure = "android.provider.Settings$Secure";

// Handlers are keyed by class name, then member name; fields such as "flags" are looked up the
// same way as methods.
struct State {
    std::map<std::pair<std::string, std::string>, JavaSide::Handler> handlers;
    std::vector<JavaCall> calls;
    int nextId = 1;
    int windowFlags = 0;
    std::shared_ptr<AndroidJavaObject> activity;
    std::map<std::string, std::vector<std::string>> packagedAssets;
};

// Built on first use, so objects created during static initialization already find their id
// counter.
State& S() {
    static State s;
    return s;
}

// Turns an argument of any kind into text: a bool gives "true" or "false", an object its class
// name and id, as in "android.view.Window@3", and a null object "null".
std::string Text(const JavaArg& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::shared_ptr<AndroidJavaObject>>)
                return v ? v->className() + "@" + std::to_string(v->objectId()) : std::string("null");
            else return std::to_string(v);
        },
        a);
}

// Takes an int argument only; a missing one or one of another type throws, with no conversion.
int Int(const std::vector<JavaArg>& args, size_t i, const std::string& member) {
    if (i < args.size())
        if (auto* v = std::get_if<int>(&args[i])) return *v;
    throw AndroidJavaException("java.lang.IllegalArgumentException: " + member + " needs an int argument");
}

// Writes each built-in under its key, replacing a handler already there but leaving other keys
// alone.
void InstallBuiltIns() {
    auto& h = S().handlers;
    h[{kPlayer, "currentActivity"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return JavaSide::CurrentActivity();
    };
    h[{kPlayer, "UnitySendMessage"}] = [](AndroidJavaObject*, const std::vector<JavaArg>& args) -> JavaValue {
        if (args.size() != 3)
            throw AndroidJavaException("java.lang.IllegalArgumentException: UnitySendMessage takes 3 arguments");
        // Made into strings now because the posted task may outlive `args`; the task captures
        // copies. The target object is looked up by name only when the task runs.
        std::string object = Text(args[0]), method = Text(args[1]), text = Text(args[2]);
        MainThread::Post([object, method, text] { SendMessage(GameObject::Find(object), method, text); });
        return {};
    };
    h[{kActivity, "getWindow"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        // A new object with a new id on each call, unlike the activity, which is kept and shared.
        return std::make_shared<AndroidJavaObject>(kWindow);
    };
    h[{kActivity, "getApplicationContext"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return std::make_shared<AndroidJavaObject>(kContext);
    };
    h[{kContext, "getAssets"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return std::make_shared<AndroidJavaObject>(kAssetManager);
    };
    h[{kAssetManager, "list"}] = [](AndroidJavaObject*, const std::vector<JavaArg>& args) -> JavaValue {
        if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
            throw AndroidJavaException("java.lang.IllegalArgumentException: list takes a path");
        auto it = S().packagedAssets.find(std::get<std::string>(args[0]));
        // A directory that was never set lists as empty instead of throwing.
        return it == S().packagedAssets.end() ? std::vector<std::string>{} : it->second;
    };
    h[{kActivity, "getPackageName"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return std::string("com.tolvern.game");
    };
    h[{kActivity, "getContentResolver"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return std::make_shared<AndroidJavaObject>(kResolver);
    };
    h[{kSecure, "getString"}] = [](AndroidJavaObject*, const std::vector<JavaArg>& args) -> JavaValue {
        // With a wrong argument count both pointers stay null, so one check below covers count,
        // types, a null resolver and a resolver of another class.
        const auto* resolver = args.size() == 2 ? std::get_if<std::shared_ptr<AndroidJavaObject>>(&args[0]) : nullptr;
        const auto* name = args.size() == 2 ? std::get_if<std::string>(&args[1]) : nullptr;
        if (!resolver || !*resolver || (*resolver)->className() != kResolver || !name)
            throw AndroidJavaException(
                "java.lang.IllegalArgumentException: getString takes a content resolver and a name");
        // Other setting names give an empty value, not an exception.
        if (*name != "android_id") return {};
        // An identifier shorter than 16 characters is used whole.
        std::string id = SystemInfo::deviceUniqueIdentifier.substr(0, 16);
        // tolower is undefined for negative values, which a plain char can hold, hence the
        // unsigned cast.
        for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return id;
    };
    h[{kContext, "toString"}] = [](AndroidJavaObject* self, const std::vector<JavaArg>&) -> JavaValue {
        return std::string(kContext) + "@" + std::to_string(self ? self->objectId() : 0);
    };
    h[{kWindow, "getAttributes"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        return std::make_shared<AndroidJavaObject>(kLayoutParams);
    };
    h[{kWindow, "addFlags"}] = [](AndroidJavaObject*, const std::vector<JavaArg>& args) -> JavaValue {
        // Flags build up in the shared state: adding 4 and then 1 gives 5, and clearing 1 leaves
        // 4.
        S().windowFlags |= Int(args, 0, "addFlags");
        return {};
    };
    h[{kWindow, "clearFlags"}] = [](AndroidJavaObject*, const std::vector<JavaArg>& args) -> JavaValue {
        S().windowFlags &= ~Int(args, 0, "clearFlags");
        return {};
    };
    h[{kLayoutParams, "flags"}] = [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        // Reads the shared flags, so a layout object fetched earlier also sees later changes.
        return S().windowFlags;
    };
}

}  // namespace

// Ids start at 1, which leaves 0 free to mean a call without an object.
AndroidJavaObject::AndroidJavaObject(std::string className) : className_(std::move(className)), id_(S().nextId++) {}

JavaValue AndroidJavaObject::Invoke(int objectId, const std::string& member, std::vector<JavaArg> args) const {
    return JavaSide::Dispatch(*this, objectId, member, std::move(args));
}

JavaValue JavaSide::Dispatch(const AndroidJavaObject& target, int objectId, const std::string& member,
                             std::vector<JavaArg> args) {
    if (S().handlers.empty()) InstallBuiltIns();
    // Recorded before the lookup, so calls that fail are listed too. The arguments are copied
    // because the handler still needs them.
    S().calls.push_back({target.className(), objectId, member, args});
    auto it = S().handlers.find({target.className(), member});
    if (it == S().handlers.end())
        throw AndroidJavaException("java.lang.NoSuchMethodError: no member '" + member + "' in class " +
                                   target.className());
    auto handler = it->second;  // a handler may register others
    try {
        // Object id 0 gives the handler a null self. The cast is needed because handlers take a
        // non-const object.
        return handler(objectId ? const_cast<AndroidJavaObject*>(&target) : nullptr, args);
    } catch (const AndroidJavaException&) {
        // Keeps the Java exception name already in the message; other standard exceptions get the
        // RuntimeException prefix below.
        throw;
    } catch (const std::exception& e) {
        throw AndroidJavaException(std::string("java.lang.RuntimeException: ") + e.what());
    }
}

void JavaSide::Register(const std::string& className, const std::string& member, Handler handler) {
    // The built-ins must go in first: one custom handler would make the map non-empty, and the
    // check for an empty map would then never install them.
    if (S().handlers.empty()) InstallBuiltIns();
    S().handlers[{className, member}] = std::move(handler);
}

void JavaSide::Unregister(const std::string& className, const std::string& member) {
    // Without this, removing a built-in before any call would do nothing, and the later install
    // would bring it back.
    if (S().handlers.empty()) InstallBuiltIns();
    S().handlers.erase({className, member});
}

const std::vector<JavaCall>& JavaSide::Calls() {
    // This is the live list, not a copy: later calls extend it and Reset empties it.
    return S().calls;
}

int JavaSide::WindowFlags() {
    return S().windowFlags;
}

std::shared_ptr<AndroidJavaObject> JavaSide::CurrentActivity() {
    // Created on first request and kept, so its object id stays the same until Reset.
    if (!S().activity) S().activity = std::make_shared<AndroidJavaObject>(kActivity);
    return S().activity;
}

void JavaSide::SetPackagedAssets(const std::string& dir, std::vector<std::string> entries) {
    // Replaces the whole listing of that directory; the key must equal the path later passed to
    // "list".
    S().packagedAssets[dir] = std::move(entries);
}

void JavaSide::Reset() {
    State& s = S();
    // Cleared first because InstallBuiltIns only overwrites its own keys, so custom handlers would
    // otherwise survive.
    s.handlers.clear();
    s.calls.clear();
    s.windowFlags = 0;
    s.activity.reset();
    s.packagedAssets.clear();
    // Ids restart at 1, so the same calls after a Reset yield the same ids.
    s.nextId = 1;
    AndroidJNIHelper::debug = false;
    InstallBuiltIns();
}

}  // namespace engine
