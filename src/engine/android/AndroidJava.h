#pragma once
// The Java bridge with the Java side simulated in process.
//
// AndroidJavaObject / AndroidJavaClass stand in for Java objects and classes: calls and field
// reads go to handlers registered per (class, member) with JavaSide, and every call is
// recorded. A member without a handler, or a handler that throws, surfaces as
// AndroidJavaException, as a Java exception would.
//
// Built in is what the game reaches on a phone:
//  - com.unity3d.player.UnityPlayer: static field currentActivity; static UnitySendMessage(
//    object, method, text), which queues the message and delivers it as a named message
//    (engine/scene/SendMessage.h) to the first active object of that name at the next update
//    point;
//  - the activity: getWindow(), getApplicationContext(), getPackageName();
//  - the application context: getAssets(), whose list(dir) answers the packaged files that
//    JavaSide::SetPackagedAssets gave for that folder (none by default);
//  - the window: getAttributes() (its field flags), addFlags(int), clearFlags(int);
//  - the activity's getContentResolver(), and the static
//    android.provider.Settings$Secure.getString(resolver, name), which answers "android_id" with
//    the first 16 characters of SystemInfo::deviceUniqueIdentifier in lower case (null for any
//    other name);
//  - the bridge's debug output switch, AndroidJNIHelper::debug.
// Tests replace or remove any of these with JavaSide::Register / Unregister.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

class AndroidJavaException : public Exception {
public:
    explicit AndroidJavaException(const std::string& message) : Exception(message) {}
    std::string TypeName() const override { return "AndroidJavaException"; }
    std::string FullTypeName() const override { return "UnityEngine.AndroidJavaException"; }
};

class AndroidJavaObject;
// Arguments: int, text, bool, long and float, as Java takes them, or a Java object passed by
// reference (a content resolver).
using JavaArg = std::variant<int, std::string, bool, long long, float, std::shared_ptr<AndroidJavaObject>>;
// Results; a Java String[] comes back as a list of texts.
using JavaValue = std::variant<std::monostate, bool, int, long long, std::string, std::shared_ptr<AndroidJavaObject>,
                               std::vector<std::string>>;

struct JavaCall {
    std::string className;
    int objectId = 0;  // 0 for static members
    std::string member;
    std::vector<JavaArg> args;
};

class AndroidJavaObject {
public:
    // A new Java object of the class (its constructor is not simulated).
    explicit AndroidJavaObject(std::string className);
    virtual ~AndroidJavaObject() = default;

    const std::string& className() const { return className_; }
    int objectId() const { return id_; }

    template <class... A>
    void Call(const std::string& method, A&&... args) {
        Invoke(id_, method, {JavaArg(std::forward<A>(args))...});
    }
    template <class R, class... A>
    R Call(const std::string& method, A&&... args) {
        return As<R>(Invoke(id_, method, {JavaArg(std::forward<A>(args))...}), method);
    }
    // The same as Call<R>, for a result type that could also be read as the first argument's.
    template <class R, class... A>
    R CallResult(const std::string& method, A&&... args) {
        return As<R>(Invoke(id_, method, {JavaArg(std::forward<A>(args))...}), method);
    }
    template <class R>
    R Get(const std::string& field) {
        return As<R>(Invoke(id_, field, {}), field);
    }
    // Releases the Java reference (recorded; the simulated side keeps nothing).
    void Dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }

protected:
    AndroidJavaObject(std::string className, int id) : className_(std::move(className)), id_(id) {}
    JavaValue Invoke(int objectId, const std::string& member, std::vector<JavaArg> args) const;
    template <class R>
    static R As(const JavaValue& v, const std::string& member) {
        if (auto* r = std::get_if<R>(&v)) return *r;
        throw AndroidJavaException("java.lang.ClassCastException: " + member + " did not return the asked type");
    }

private:
    friend class JavaSide;
    std::string className_;
    int id_ = 0;
    bool disposed_ = false;
};

class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(std::string className) : AndroidJavaObject(std::move(className), 0) {}

    template <class... A>
    void CallStatic(const std::string& method, A&&... args) {
        Invoke(0, method, {JavaArg(std::forward<A>(args))...});
    }
    template <class R, class... A>
    R CallStatic(const std::string& method, A&&... args) {
        return As<R>(Invoke(0, method, {JavaArg(std::forward<A>(args))...}), method);
    }
    template <class R>
    R GetStatic(const std::string& field) {
        return As<R>(Invoke(0, field, {}), field);
    }
};

class AndroidJNIHelper {
public:
    static inline bool debug = false;
};

class JavaSide {
public:
    // A member of a class: `self` is the receiving object (null for static members).
    using Handler = std::function<JavaValue(AndroidJavaObject* self, const std::vector<JavaArg>& args)>;
    static void Register(const std::string& className, const std::string& member, Handler handler);
    static void Unregister(const std::string& className, const std::string& member);
    static const std::vector<JavaCall>& Calls();

    // The window flags of the current activity, as the simulated window holds them.
    static int WindowFlags();
    static std::shared_ptr<AndroidJavaObject> CurrentActivity();
    // The entries the asset manager's list(dir) answers for `dir`.
    static void SetPackagedAssets(const std::string& dir, std::vector<std::string> entries);

    // Back to the built-in handlers, no calls recorded, flags 0, no queued message.
    static void Reset();

private:
    friend class AndroidJavaObject;
    static JavaValue Dispatch(const AndroidJavaObject& target, int objectId, const std::string& member,
                              std::vector<JavaArg> args);
};

}  // namespace engine
