#pragma once
// The currency fly effect: granted coins, gems, cards or health burst out beside their button as
// icons that fly on curved paths to the counter receiving them, shrinking away on arrival, with
// a run of rising arrival sounds. Flights come from a fixed ring handed out in turn.
#include <array>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Tolvern {

class SoundHolder;

using BezierPoints = std::array<engine::Vector3, 4>;

class IBezier {
public:
    virtual ~IBezier() = default;
    virtual void Init(engine::Transform* owner) = 0;
    virtual BezierPoints SetPoints(engine::Vector3 start, engine::Vector3 end, float height) = 0;
    virtual BezierPoints SetPointsWithRandomHeight(engine::Vector3 start, engine::Vector3 end,
                                                   engine::Vector3 offset) = 0;
    virtual engine::Vector3 GetPoint(const BezierPoints& points, float t) = 0;
};

// A cubic Bezier path: both ends bent by the same offset.
class BezierCurve : public IBezier {
public:
    std::vector<engine::Vector3> points;
    void Init(engine::Transform* owner) override { _transform = owner; }
    // [start, start + up·h, end + up·h, end]
    BezierPoints SetPoints(engine::Vector3 start, engine::Vector3 end, float height) override;
    // [start, start + offset, end + offset, end]
    BezierPoints SetPointsWithRandomHeight(engine::Vector3 start, engine::Vector3 end, engine::Vector3 offset) override;
    // t is clamped to 0..1.
    engine::Vector3 GetPoint(const BezierPoints& points, float t) override;

private:
    engine::Transform* _transform = nullptr;
};

struct BezierAnimationItem {
    engine::Vector3 RandomFly;
    engine::Vector3 StartPosition;
    float Lerp = 0;  // starts a little below 0 (the icons leave one after another), runs to 1.3
    float Scale = 0;
};

// One flight: every child of its object is an icon with an image.
class BezierFly : public engine::Behaviour {
public:
    static constexpr float kArrivalGap = 0.06f;  // seconds between arrival sounds
    static constexpr float kEnd = 1.3f;          // past the target: shrunk away

    SoundHolder* _sounds = nullptr;
    float _speed = 1.5f;

    engine::GameObject* TargetPosition() const { return _targetPosition; }
    bool IsRunning() const { return _startAnimation; }
    int IconCount() const { return static_cast<int>(_images.size()); }
    const BezierAnimationItem& Item(int i) const { return _animationVectors[static_cast<size_t>(i)]; }

    void StartAnimation(engine::GameObject* start, engine::GameObject* target, const engine::Sprite* picture,
                        std::function<void(engine::GameObject*)> onFinish);

protected:
    void Awake() override;
    void Update() override;

private:
    void Finish();
    void PlayArrivalSounds(float dt);

    engine::GameObject* _startPosition = nullptr;
    engine::GameObject* _targetPosition = nullptr;
    std::vector<engine::Image*> _images;
    std::vector<BezierAnimationItem> _animationVectors;
    BezierCurve _bezierCurve;
    bool _startAnimation = false;
    std::function<void(engine::GameObject*)> _onFinish;
    // The arrival-sound run: the next sound and the time until it.
    int _soundIndex = 1 << 30;
    float _soundWait = 0;
};

// The ring of flights: the children of its object.
class ParticlePool : public engine::Behaviour {
public:
    // The next flight in turn, shown; one still running is started anew by its next caller.
    BezierFly* GetFromPool();
    // Hides a flight's object (callers pass it as the finish callback).
    void SetToPool(engine::GameObject* fly);
    int Count() const { return static_cast<int>(_bezierFlies.size()); }

protected:
    void Awake() override;

private:
    std::vector<BezierFly*> _bezierFlies;
    int _indexToGet = 0;
};

// A scene-driven flight of its children from one point to another (0.5 s), restarted when its
// restart flag is set and moving while its move flag is set.
class CurrencyParticles : public engine::Behaviour {
public:
    engine::Transform* _start = nullptr;
    engine::Transform* _target = nullptr;
    bool _isAnimation = false;
    bool _setStartData = false;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Transform*> _particles;
    std::vector<engine::Vector3> _randomFly;
    float _lerp = 0;
    BezierCurve _bezier;
};

}  // namespace Tolvern
