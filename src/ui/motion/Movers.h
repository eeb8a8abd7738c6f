#pragma once
// More decorative movers: the weapon models' idle recoils, a pulsing value, a pattern scroll, a
// decorative turret that looks around, a two-number label and a pressable button.
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Tolvern {

// Rocks about x by a sine: angles (90 + amplitude·sin t, 0, 90).
class BazookaRotateAnimation : public engine::Behaviour {
public:
    float _speed = 2;
    float _amplitude = 10;
    float _max = 6.2831855f;

protected:
    void Update() override;

private:
    float _t = 0;
};

// Kicks back along -z by |sin t|.
class PulicShootAnimation : public engine::Behaviour {
public:
    float _speed = 30;
    float _max = 6.2831855f;
    float _amplitude = 0.1f;
    engine::Vector3 _defaultPosition;

protected:
    void Update() override;

private:
    float _t = 0;
};

// Waits half a second, then kicks to its shoot position and back in a tenth of a second.
class SniperShootAnimation : public engine::Behaviour {
public:
    engine::Vector3 _defaultPosition;
    engine::Vector3 _shootPosition{0, 0, -0.2f};

protected:
    void Update() override;

private:
    float _idle = 0;
    float _kick = 0;
    bool _kicking = false;
};

// Raises default + sin(t)·amplitude as a float and as a uniform scale.
class PingPongScale : public engine::Behaviour {
public:
    float _speed = 2;
    float _defaultValue = 1;
    float _amplitude = 0.1f;
    engine::SceneEvent<float> OnValueChanged_Float;
    engine::SceneEvent<engine::Vector3> OnValueChanged_Vector3;

protected:
    void OnEnable() override { _t = 0; }
    void Update() override;

private:
    float _t = 0;
};

// Scrolls from zero to (-size, 0, size) and starts over.
class PaternMover : public engine::Behaviour {
public:
    float _boundSize = 10;
    float _moveTime = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 _end;
    float _t = 0;
};

// Looks around: a new look point now and then, reached fast or slow, then a wait.
class TurretSimplyRotator : public engine::Behaviour {
public:
    engine::Vector3 LookAngles() const { return _look; }

protected:
    void Awake() override { NewLookPoint(); }
    void Update() override;

private:
    void NewLookPoint();
    engine::Quaternion _start;
    engine::Vector3 _look;
    float _lerp = 0, _wait = 0, _waitSpeed = 1, _moveSpeed = 60;
};

// Writes "{A}" and "{B}" of its format each frame; SetInt/SetUInt write a value at once.
class SetIntToText : public engine::Behaviour {
public:
    engine::Text* _text = nullptr;
    std::string _format = "{0}/{1}";
    unsigned A = 0, B = 0;
    void SetInt(int v);
    void SetUInt(unsigned v);

protected:
    void Update() override;
};

class PressableButton : public engine::Behaviour {
public:
    float _timeToMoveSec = 1;
    float _pixelsDeep = 4;
    engine::SceneEvent<> _onClick;
    void OnClick() { _onClick.Invoke(); }
    static float PingPong(float t);
};

}  // namespace Tolvern
