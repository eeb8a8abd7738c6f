/*
 * Moves groups of UI icons along cubic curves that are rebuilt each frame from a start, an end and
 * a random bend. A caller takes a flight from ParticlePool and calls StartAnimation, which
 * scatters the icons and gives each its own progress value; Update then advances them until all
 * are past the end and hands the object to the finish callback, usually to be hidden again.
 * CurrencyParticles is a simpler variant that is driven by two public flags and has no callback.
 * Both lean on GetPoint clamping its time, which lets progress run below 0 as a delay and above 1
 * as a rest at the target.
 */
#include "ui/fly/CurrencyFly.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/SoundHolder.h"

namespace Tolvern {

using engine::Vector3;

BezierPoints BezierCurve::SetPoints(Vector3 start, Vector3 end, float height) {
    return {start, start + Vector3::up * height, end + Vector3::up * height, end};
}

BezierPoints BezierCurve::SetPointsWithRandomHeight(Vector3 start, Vector3 end, Vector3 offset) {
    return {start, start + offset, end + offset, end};
}

Vector3 BezierCurve::GetPoint(const BezierPoints& p, float t) {
    t = engine::Mathf::Clamp01(t);
    // The four weights add up to 1, so the result stays a blend of the points: at t = 0.5 they are
    // 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

void BezierFly::Awake() {
    _images.clear();
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->gameObject();
        engine::Image* image = child->GetComponent<engine::Image>();
        if (!image) image = child->AddComponent<engine::Image>();
        image->raycastTarget = false;  // decoration: taps go through
        _images.push_back(image);
    }
    // Kept parallel to the image list: the same index means the same icon in both. Children added
    // after Awake take no part in the flight.
    _animationVectors.assign(_images.size(), BezierAnimationItem{});
    _bezierCurve.Init(root);
}

void BezierFly::StartAnimation(engine::GameObject* start, engine::GameObject* target, const engine::Sprite* picture,
                               std::function<void(engine::GameObject*)> onFinish) {
    _startPosition = start;
    _targetPosition = target;
    _onFinish = std::move(onFinish);
    const int n = IconCount();
    // The arrival run's first sound comes at once, before the burst's.
    _soundIndex = 0;
    _soundWait = 0;
    PlayArrivalSounds(0);
    for (int i = 0; i < n; ++i) {
        // The argument climbs from 1 and stays below 2: with five icons it is 1, 1.2, 1.4, 1.6 and
        // 1.8.
        if (_sounds) _sounds->PlayCupHide(1 + static_cast<float>(i) / static_cast<float>(n));
        _images[static_cast<size_t>(i)]->sprite = picture;
    }
    engine::Transform* from = start ? start->transform() : transform();
    for (int i = 0; i < n; ++i) {
        engine::Transform* icon = _images[static_cast<size_t>(i)]->transform();
        const Vector3 offset = from->position() + from->right() * 0.5f;
        Vector3 point = offset + engine::Random::insideUnitSphere() * 0.5f;
        icon->SetPosition(point);
        icon->SetLocalScale({0, 0, 0});
        BezierAnimationItem& item = _animationVectors[static_cast<size_t>(i)];
        // A negative start is a delay: at speed 1.5, an icon at -0.2 waits about 0.13 s before it
        // leaves and needs 1 s in all to reach 1.3.
        item.Lerp = engine::Random::Range(-0.2f, 0.0f);
        point.z = offset.z;
        item.StartPosition = point;
        // The integer range leaves out its upper bound, so x is -3 to 2 and y is -3 to -1; y is
        // never 0, and every path gets some downward bend.
        item.RandomFly = Vector3(static_cast<float>(engine::Random::Range(-3, 3)),
                                 static_cast<float>(engine::Random::Range(-3, 0)), 0);
        // Needed on reuse, since Update hides icons one by one as they finish.
        icon->gameObject()->SetActive(true);
    }
    _startAnimation = true;
}

void BezierFly::PlayArrivalSounds(float dt) {
    const int n = IconCount();
    if (_soundIndex >= n) return;
    _soundWait -= dt;
    // A loop, so that a long frame catches up: with 0.06 s to wait and a frame of 0.15 s, two
    // sounds play and 0.03 s remains until the next.
    while (_soundIndex < n && _soundWait <= 0) {
        if (_sounds) _sounds->PlayCupHide(1 + 0.5f * static_cast<float>(_soundIndex) / static_cast<float>(n));
        ++_soundIndex;
        _soundWait += kArrivalGap;
    }
}

void BezierFly::Finish() {
    _startAnimation = false;
    if (_onFinish) _onFinish(gameObject());
}

void BezierFly::Update() {
    const float dt = engine::Time::deltaTime();
    const int n = IconCount();
    // Comes before the running check because the sounds keep their own clock and, with many icons,
    // can outlast the flight while the object stays active.
    PlayArrivalSounds(dt);
    if (!_startAnimation) return;
    engine::Transform* target = _targetPosition ? _targetPosition->transform() : nullptr;
    for (int i = 0; i < n; ++i) {
        BezierAnimationItem& item = _animationVectors[static_cast<size_t>(i)];
        engine::Transform* icon = _images[static_cast<size_t>(i)]->transform();
        if (item.Lerp > kEnd) {
            // Tested only at the last icon, when the others have already been advanced this frame.
            // If the last icon is done early, the test repeats each frame until the slowest one
            // has passed the end.
            if (i == n - 1 &&
                std::all_of(_animationVectors.begin(), _animationVectors.end(),
                            [](const BezierAnimationItem& a) { return a.Lerp > kEnd; })) {
                Finish();
                return;
            }
            icon->gameObject()->SetActive(false);
            continue;
        }
        item.Lerp += dt * _speed;
        // Read anew each frame, so the icons follow a moving target, which must therefore stay
        // alive until the flight ends. Without a target the path bends out and returns to its
        // start.
        const Vector3 end =
            target ? target->position() + target->right() * 0.25f - target->up() * 0.15f : item.StartPosition;
        icon->SetPosition(_bezierCurve.GetPoint(
            _bezierCurve.SetPointsWithRandomHeight(item.StartPosition, end, item.RandomFly), item.Lerp));
        Vector3 local = icon->localPosition();
        local.z = 0;
        icon->SetLocalPosition(local);
        // Full size is reached a third of the way along. Past the target the icon shrinks in
        // place: progress 1.15 gives half size, 1.3 gives zero.
        const float s = item.Lerp <= 1 ? TavrinTween::TTween::OutCubic(3 * item.Lerp)
                                       : 1 - engine::Mathf::Clamp01((item.Lerp - 1) / 0.3f);
        icon->SetLocalScale({s, s, s});
    }
}

void ParticlePool::Awake() {
    _bezierFlies.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* fly = transform()->GetChild(i)->gameObject()->GetComponent<BezierFly>()) _bezierFlies.push_back(fly);
}

BezierFly* ParticlePool::GetFromPool() {
    // Callers must be ready for null, which is what a pool without flights returns.
    if (_bezierFlies.empty()) return nullptr;
    BezierFly* fly = _bezierFlies[static_cast<size_t>(_indexToGet)];
    _indexToGet = (_indexToGet + 1) % static_cast<int>(_bezierFlies.size());
    fly->gameObject()->SetActive(true);
    return fly;
}

void ParticlePool::SetToPool(engine::GameObject* fly) {
    if (fly) fly->SetActive(false);
}

void CurrencyParticles::Start() {
    _particles.clear();
    for (int i = 0; i < transform()->childCount(); ++i) _particles.push_back(transform()->GetChild(i));
    _randomFly.assign(_particles.size(), Vector3());
}

void CurrencyParticles::Update() {
    const Vector3 from = _start ? _start->position() : Vector3();
    const Vector3 to = _target ? _target->position() : Vector3();
    if (_setStartData) {
        _setStartData = false;
        for (size_t i = 0; i < _particles.size(); ++i) {
            // A random direction times a whole number from 0 to 14; a zero leaves that particle on
            // a straight path.
            const engine::Vector2 c = engine::Random::insideUnitCircle();
            _randomFly[i] = Vector3(c.x, c.y, 0) * static_cast<float>(engine::Random::Range(0, 15));
            _particles[i]->SetPosition(from);
        }
        _lerp = 0;
    }
    if (_isAnimation) {
        // Drawn before the progress advances, so the first frame after a restart still shows the
        // start. At 2 per second the target is reached after 0.5 s, and the particles rest there
        // until the next restart.
        for (size_t i = 0; i < _particles.size(); ++i)
            _particles[i]->SetPosition(_bezier.GetPoint(_bezier.SetPointsWithRandomHeight(from, to, _randomFly[i]), _lerp));
        _lerp += 2 * engine::Time::deltaTime();
    }
}

}  // namespace Tolvern
