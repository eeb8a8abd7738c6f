#pragma once
// One-purpose scene components that scenes and templates put on objects and wire up: a quality
// switch by device memory, spinning and bobbing decorations, a ring spawner, a time-scale
// holder, timed and on-enable events, a wait for a named scene, a ray-cast collision detector
// for moving objects, a material colour setter, a scale setter and an idle animator holder.
#include <memory>
#include <string>
#include <vector>

#include "core/Async/Countdowner.h"
#include "core/Pools/Interface.h"
#include "engine/anim/AnimationClip.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Task.h"
#include "characters/IDamageable.h"
#include "ui/IOnValueChanged.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
class RectTransform;
class Transform;
}  // namespace engine

namespace Common {

class IVelocity {
public:
    virtual ~IVelocity() = default;
    virtual engine::Vector3 Velocity() = 0;
};

class IOnCollided {
public:
    virtual ~IOnCollided() = default;
    virtual void OnCollided(engine::Collider* collider) = 0;
    // A collider the receiver passes through (a ray-cast check looks beyond it).
    virtual bool PassesThrough(const engine::Collider* collider) { return false; }
};

// Below the memory threshold the quality level named "Low", otherwise "Medium". A name the
// project's table lacks leaves the level as it is, with a warning.
class QualityLevelSetter : public engine::Behaviour {
public:
    int _systemMemorySizeThreshold = 2100;

protected:
    void Awake() override;
};

class Rotator : public engine::Behaviour {
public:
    float _speed = 20;

protected:
    void Update() override;
};

// Bobs between local heights 0 and 2 with a period of 4 / _speed seconds.
class PingPongPos : public engine::Behaviour {
public:
    float _speed = 20;

protected:
    void Update() override;
};

class Spawner360 : public engine::Behaviour {
public:
    float _offsetFromCenter = 0;
    int _count = 0;
    engine::Template _prefab;
    engine::SceneEvent<engine::GameObject*> _onSpawned;

protected:
    void Awake() override;
};

// Holds the global time scale at _timeScale, every frame; ChangeTimeScale lasts until the next
// frame's update while the component is enabled.
class TimeChanger : public engine::Behaviour {
public:
    float _timeScale = 1;
    void ChangeTimeScale(float value);

protected:
    void Awake() override;
    void Update() override;
};

class EngineEventByTime : public engine::Behaviour {
public:
    float _frequency = 0;
    engine::SceneEvent<> _onElapsed;
    Countdowner _countdowner{0};

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

class EventsOnEnable : public engine::Behaviour {
public:
    engine::SceneEvent<> _onEnabled;

    // Raises `_onEnabled` at the next frame's update (not when the component is gone by then).
    void WaitFrameInvoke();

protected:
    void OnEnable() override { _onEnabled.Invoke(); }

private:
    engine::Task<> WaitFrameInvokeAsync();
};

class WaitForSceneToLoad : public engine::Behaviour {
public:
    std::string _sceneToWait;
    engine::SceneEvent<> _onSceneLoaded;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene scene);
    engine::EventToken _token{};
};

// Casts the distance its object moves this frame ahead of it and reports the nearest thing it
// hits that the receiver does not pass through.
class RaycastCollisions : public engine::Behaviour {
public:
    int _hitLayers = ~0;  // layer mask
    Interface<IVelocity> _velocityProvider;
    Interface<IOnCollided> _collisionReceiver;
    engine::Transform* _transform = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

class MaterialSetColor : public engine::Behaviour {
public:
    // The id of the shader property "_Color", looked up once.
    static int _colorId();

    engine::MeshRenderer* _renderer = nullptr;
    // On the renderer's own material instance, never the shared one.
    void SetColor(engine::Color color);
};

class ScaleTransform : public engine::Behaviour, public Tolvern::IOnValueChanged {
public:
    engine::Transform* _transform = nullptr;
    void SetScale(engine::Vector3 scale);
    void SetScale(float scale);
    void OnValueChanged(float value) override { SetScale(value); }

protected:
    void Awake() override;
    void OnEnable() override;
};

// Both hear their rectangle's size changes while their object is active, enabled or not.
class RectTransformEvents : public engine::Behaviour {
public:
    engine::SceneEvent<> _onRectTransformDimensionsChange;
    engine::Event<engine::RectTransform*> OnDimensionsChange;
    engine::RectTransform* _rectTransform = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRectTransformDimensionsChange();
    // The rectangle may go first when the object is destroyed.
    engine::Handle<engine::RectTransform> _listened;
    int _listener = 0;
};

// Holds its rectangle down by half its height when enabled and follows size changes by half
// the height lost; nothing moves it to _animateInto.
class RectTransformAnimateToCenter : public engine::Behaviour {
public:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vector2 _animateFrom, _animateInto;
    float _oldHeight = 0;
    engine::Vector2 _oldSizeDelta;
    engine::Vector2 _oldCenter;
    bool _isAnimating = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRectTransformDimensionsChange();
    void RecordSizeAndCenter();
    engine::Handle<engine::RectTransform> _listened;
    int _listener = 0;
};

// A scene reference to any damageable object that is itself damageable: damage goes on to the
// object it holds, and nowhere while it holds none.
class _IDamageable : public Interface<Tolvern::IDamageable>, public Tolvern::IDamageable {
public:
    void DoDamage(Tolvern::ICharacter* attacker, float damage) override {
        if (Tolvern::IDamageable* target = get()) target->DoDamage(attacker, damage);
    }
};

// Holds the idle clips an animator may be given; only the animator is taken when created.
class IdleAnimation : public engine::Behaviour {
public:
    engine::Animator* _animator = nullptr;
    std::vector<const engine::AnimationClip*> _clips;
    engine::AnimatorOverrideController* animatorOverrideController = nullptr;

protected:
    void Awake() override;
};

}  // namespace Common
