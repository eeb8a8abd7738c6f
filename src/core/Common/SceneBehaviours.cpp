/*
 * Implements small components that act from engine callbacks: Awake takes references or applies a
 * setting, the per-frame updates do the continuous work, and events carry results to listeners.
 * The quality level and the time scale are engine-wide, so the last writer wins. Components that
 * subscribe to a scene or rectangle event keep a token or listener id, where zero means nothing is
 * subscribed, and give it back in OnDestroy. OnEnable relies on Awake having run first, as in
 * ScaleTransform.
 */
#include "core/Common/SceneBehaviours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "core/Async/Async.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Common {

void QualityLevelSetter::Awake() {
    const std::string wanted = engine::SystemInfo::systemMemorySize < _systemMemorySizeThreshold ? "Low" : "Medium";
    const auto& names = engine::QualitySettings::names;
    auto it = std::find(names.begin(), names.end(), wanted);
    if (it == names.end()) {
        engine::Debug::LogWarning("QualityLevelSetter: the project has no quality level \"" + wanted + "\"");
        return;
    }
    // The engine takes a level by its index in names, so the position found is what gets passed;
    // reordering the project's table does no harm.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(it - names.begin()), true);
}

void Rotator::Update() {
    transform()->Rotate(0, _speed * engine::Time::deltaTime(), 0, engine::Space::Self);
}

void PingPongPos::Update() {
    // A triangle wave with a phase from 0 to 4. At _speed 20, time 0.1 gives r = 2 and height 2,
    // time 0.15 gives r = 3 and height 1, and time 0.2 wraps to height 0.
    float r = std::fmod(engine::Time::time() * _speed, 4.0f);
    // fmod keeps the sign of its first argument, so a negative _speed gives a negative phase.
    // Adding 4 turns r = -1 into 3 and the height into 1; without it the height would be -1.
    if (r < 0) r += 4.0f;
    float h = 2.0f - std::fabs(r - 2.0f);
    transform()->SetLocalPosition(engine::Vector3(0, h, 0));
}

void Spawner360::Awake() {
    for (int i = 0; i < _count; ++i) {
        // Copy i stands at i equal steps about the Y axis: a _count of 4 gives 0, 90, 180 and 270
        // degrees. The division is reached only inside the loop, so a _count of 0 never divides.
        // The same rotation places and turns the copy, so with a positive offset it faces away
        // from the centre.
        engine::Quaternion rotation = engine::Quaternion::Euler(0, 360.0f / _count * i, 0);
        engine::GameObject* spawned = engine::Instantiate(_prefab, transform());
        if (!spawned) continue;
        spawned->transform()->SetLocalPosition(rotation * engine::Vector3(0, 0, _offsetFromCenter));
        spawned->transform()->SetLocalRotation(rotation);
        _onSpawned.Invoke(spawned);
    }
}

void TimeChanger::Awake() {
    engine::Time::SetTimeScale(_timeScale);
}

void TimeChanger::Update() {
    engine::Time::SetTimeScale(_timeScale);
}

void TimeChanger::ChangeTimeScale(float value) {
    engine::Time::SetTimeScale(value);
}

void EngineEventByTime::OnEnable() {
    // The period is handed over at each enabling, so a _frequency changed while the component is
    // enabled waits for the next one.
    _countdowner.Reset(_frequency);
}

void EngineEventByTime::LateUpdate() {
    if (_countdowner.Countdown()) _onElapsed.Invoke();
}

void WaitForSceneToLoad::Awake() {
    _token = engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void WaitForSceneToLoad::OnDestroy() {
    if (_token) engine::SceneManager::sceneLoaded.Remove(_token);
    _token = 0;
}

void WaitForSceneToLoad::OnSceneLoaded(engine::Scene scene) {
    if (!_token || scene.name() != _sceneToWait) return;
    engine::Debug::Log("OnSceneLoaded: " + scene.name());
    // Unsubscribing and clearing the token come before the event, so a listener that loads the
    // same scene again cannot raise it twice.
    engine::SceneManager::sceneLoaded.Remove(_token);
    _token = 0;
    _onSceneLoaded.Invoke();
}

void RaycastCollisions::Awake() {
    _transform = transform();
}

void RaycastCollisions::Update() {
    IVelocity* provider = _velocityProvider.get();
    if (!provider) return;
    engine::Vector3 v = provider->Velocity();
    // The tiny addend keeps the divisor above zero for an object at rest; at ordinary speeds it
    // vanishes in rounding.
    float s = v.magnitude() + std::numeric_limits<float>::denorm_min();
    engine::RaycastHit hit;
    const engine::Vector3 from = _transform->position(), direction = v / s;
    // At a speed of 30 and a frame of 1/60 s the ray reaches 0.5 units.
    const float reach = s * engine::Time::deltaTime();
    if (!engine::Physics::Raycast(from, direction, &hit, reach, _hitLayers)) return;
    IOnCollided* receiver = _collisionReceiver.get();
    if (!receiver) return;
    engine::Collider* met = hit.collider;
    if (receiver->PassesThrough(met)) {
        // The first thing met is one to pass through (the shooter's own body, which a shot may
        // leave from inside): look at everything on the way.
        met = nullptr;
        // The nearest hit is tracked by hand, so the order in which RaycastAll returns hits does
        // not matter. Starting from reach with <= still admits a hit at exactly that distance.
        float nearest = reach;
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(from, direction, reach, _hitLayers))
            if (h.distance <= nearest && !receiver->PassesThrough(h.collider)) {
                nearest = h.distance;
                met = h.collider;
            }
        if (!met) return;
    }
    receiver->OnCollided(met);
}

int MaterialSetColor::_colorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void MaterialSetColor::SetColor(engine::Color color) {
    if (_renderer) _renderer->material()->SetColor(_colorId(), color);
}

void EventsOnEnable::WaitFrameInvoke() { WaitFrameInvokeAsync().Forget(); }

engine::Task<> EventsOnEnable::WaitFrameInvokeAsync() {
    // The component may be destroyed during the wait, which would leave this dangling, so the
    // handle is taken beforehand and is all that is used afterwards.
    const engine::Handle<EventsOnEnable> self(this);
    co_await Async::WaitFrame();
    if (EventsOnEnable* alive = self.Get()) alive->_onEnabled.Invoke();
}

void ScaleTransform::Awake() {
    _transform = transform();
}

void ScaleTransform::OnEnable() {
    // Each enabling puts the scale back to 1, so a scale set while the component was disabled is
    // lost.
    SetScale(engine::Vector3(1, 1, 1));
}

void ScaleTransform::SetScale(engine::Vector3 scale) {
    _transform->SetLocalScale(scale);
}

void ScaleTransform::SetScale(float scale) {
    SetScale(engine::Vector3(scale, scale, scale));
}

void IdleAnimation::Awake() {
    _animator = gameObject()->GetComponent<engine::Animator>();
}

void RectTransformEvents::Awake() {
    _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (_rectTransform)
        _listener = _rectTransform->AddDimensionsChangeListener([this] { OnRectTransformDimensionsChange(); });
    _listened = engine::Handle<engine::RectTransform>(_rectTransform);
}

void RectTransformEvents::OnDestroy() {
    if (engine::RectTransform* rt = _listened.Get(); rt && _listener) rt->RemoveDimensionsChangeListener(_listener);
    _listener = 0;
}

void RectTransformEvents::OnRectTransformDimensionsChange() {
    _onRectTransformDimensionsChange.Invoke();
    OnDimensionsChange.Raise(_rectTransform);
}

void RectTransformAnimateToCenter::Awake() {
    _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!_rectTransform) return;
    RecordSizeAndCenter();
    _listener = _rectTransform->AddDimensionsChangeListener([this] { OnRectTransformDimensionsChange(); });
    _listened = engine::Handle<engine::RectTransform>(_rectTransform);
}

void RectTransformAnimateToCenter::OnDestroy() {
    if (engine::RectTransform* rt = _listened.Get(); rt && _listener) rt->RemoveDimensionsChangeListener(_listener);
    _listener = 0;
}

void RectTransformAnimateToCenter::RecordSizeAndCenter() {
    _oldSizeDelta = _rectTransform->sizeDelta;
    _oldCenter = _rectTransform->CanvasPosition() + _rectTransform->rect().center();
}

void RectTransformAnimateToCenter::OnEnable() {
    if (!_rectTransform) return;
    _oldHeight = _rectTransform->rect().height;
    const float x = _rectTransform->anchoredPosition.x;
    _animateFrom = engine::Vector2(x, _oldHeight * 0.5f);
    _animateInto = engine::Vector2(x, 0);
    _rectTransform->anchoredPosition = _animateFrom;
}

void RectTransformAnimateToCenter::OnRectTransformDimensionsChange() {
    RecordSizeAndCenter();
    const float x = _rectTransform->anchoredPosition.x;
    // _oldHeight stays the height at the last enabling, so successive changes are measured from
    // there and do not add up: 600 shrunk to 400 gives y = 100.
    _rectTransform->anchoredPosition = engine::Vector2(x, (_oldHeight - _rectTransform->rect().height) * 0.5f);
    // On a disabled component this runs OnEnable, which takes the new height and overwrites the
    // position just set. On an enabled one the position stands.
    SetEnabled(true);
}

}  // namespace Common
