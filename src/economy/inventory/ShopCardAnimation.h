#pragma once
// A weapon card's motion: the select shine, the scale pulse after a select, the jumping arrow of
// an affordable upgrade, and an upgrade bounce that no card code drives.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
class RectTransform;
class Image;
class GameObject;
}  // namespace engine

namespace Tolvern {

// The shine line sweeping up over a selected card, back to its start every `_shineDistance`.
class CardSelectAnimation {
public:
    engine::Transform* _shineLine = nullptr;
    engine::Transform* _card = nullptr;  // not read
    float _shineSpeed = 0;
    int _shineDistance = 0;
    float _speedRotation = 0;
    float _ampltitudeX = 0, _ampltitudeY = 0;  // not read
    engine::Vector3 _startShineLinePosition{0, 0, 0};
    float _time = 0;
    bool _isCardActiveAnimation = false;

    void Play();
    void Step(float dt);
    void Stop();
};

// The arrow over an upgradable card: a hop with squash, then a 0.1 s pause.
class ArrowAnimator {
public:
    ArrowAnimator() = default;
    ArrowAnimator(engine::RectTransform* arrow, float animationSpeed, int amplitudeJump, float xAmplitude,
                  float yAmplitude)
        : _arrow(arrow), _animationSpeed(animationSpeed), _amplitudeJump(amplitudeJump), _xAmplitude(xAmplitude),
          _yAmplitude(yAmplitude) {}
    engine::RectTransform* _arrow = nullptr;
    float _animationSpeed = 0;
    int _amplitudeJump = 0;
    float _xAmplitude = 0, _yAmplitude = 0;
    float _charge = 0, _arrowTime = 0;
    bool _isAnimationg = false;

    void Step(float dt);
    void SetAnimationActivness(bool active);
    void StartAnimation() { SetAnimationActivness(true); }
    void StopAnimation() { SetAnimationActivness(false); }
};

// A two-step bounce of the card's item with a flash of its upper panel.
class UpgradeAnimation {
public:
    engine::Transform* _actualItem = nullptr;
    engine::Transform* _cardVisual = nullptr;
    engine::Image* _upperPanel = nullptr;
    int _rotateX = 0, _rotateY = 0;
    float _firstStepAnimationSpeed = 0;
    float _firstStepAmplitude = 100;
    float _secondStepAnimationSpeed = 0;
    float _secondStepAmplitude = -0.2f;
    float _offset = 0.8f;  // not read
    float _height = 0.14f;
    int _rotateAngle = -10;  // not read
    float _cardVisualY = 0;
    int _step = 0;
    float _time = 0;
    bool IsUpgradeAnimation = false;

    void Play();
    void Step(float dt);
};

class ShopCardAnimation : public engine::Behaviour {
public:
    engine::Transform* _cardVisual = nullptr;  // not read
    float _secondStepAnimationSpeed = 1;
    float _sizeStrenght = 0;
    float _selectAnimamtionSpeed = 1;
    CardSelectAnimation _cardSelectAnimation;
    ArrowAnimator _arrowAnimator;
    ::Tolvern::UpgradeAnimation _upgradeAnimation;
    float _time = 0;
    bool _isSelectAnimaion = false;

    void SelectAnimaiton();
    void Unselect();
    void ArrowSetActive(bool active);
    void UpgradeAnimation();

protected:
    void Update() override;
};

}  // namespace Tolvern
