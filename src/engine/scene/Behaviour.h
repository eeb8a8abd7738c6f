#pragma once
// A component with a lifecycle. The engine calls, in this order over a behaviour's life:
// Awake (once, when it first belongs to an active hierarchy), OnEnable (each time it becomes
// enabled and active), Start (once, at the next start flush, before any per-frame call), the
// per-frame calls while enabled and active (FixedUpdate, Update, LateUpdate), OnDisable, and
// OnDestroy (only if Awake ran). Every call is wrapped: an exception is logged and the frame
// goes on.
//
// Per-frame calls are only made to types that override them, so an empty behaviour costs
// nothing per frame. Keep overrides of Update/LateUpdate/FixedUpdate public or protected.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct Collision;
class IEnumerator;
struct Coroutine;

class Behaviour;
namespace detail {
void SetFrameCallbacks(Behaviour* b, uint8_t mask);
}

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // --- lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- application events (injected by tests through Application)
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // --- contacts (called by physics)
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    // --- frame routines (see engine/tasks/Coroutine.h)
    // The first step runs inside the call. On an inactive object: an error and no routine.
    Coroutine StartCoroutine(IEnumerator routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // --- delayed calls in scaled time; methods by name come from the method registry
    void Invoke(std::string_view methodName, float time);
    void InvokeRepeating(std::string_view methodName, float time, float repeatRate);
    // A callable under a name, so CancelInvoke/IsInvoking can find it.
    void Invoke(std::string name, std::function<void()> call, float time);
    void InvokeRepeating(std::string name, std::function<void()> call, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    // Which per-frame calls this type overrides (set by AddComponent).
    enum : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAll = 7 };
    uint8_t frameCallbacks() const { return frameCallbacks_; }
    int executionOrder() const { return executionOrder_; }

private:
    friend class SceneRuntime;
    friend struct SceneRuntimeImpl;
    friend class GameObject;
    friend void detail::SetFrameCallbacks(Behaviour* b, uint8_t mask);
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyCalled_ = false;  // OnDestroy ran (once at most)
    bool startQueued_ = false;
    uint8_t frameCallbacks_ = kAll;
    int executionOrder_ = 0;
};

// Most game code calls its components "MonoBehaviour".
using MonoBehaviour = Behaviour;

namespace detail {
template <class T>
constexpr uint8_t FrameCallbacksOf() {
    uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= Behaviour::kUpdate;
    } else {
        m |= Behaviour::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            m |= Behaviour::kLateUpdate;
    } else {
        m |= Behaviour::kLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            m |= Behaviour::kFixedUpdate;
    } else {
        m |= Behaviour::kFixedUpdate;
    }
    return m;
}
}  // namespace detail

}  // namespace engine
