#pragma once
// The tutorial level's screen prompts: one label per stage, and a finger that shows the gesture
// (a figure-eight drag for moving, repeated taps for swimming); an arrow that bobs beside the
// on-screen controls. The finger's press and the taps run on real time, so the tutorial's slow
// motion does not slow them; the figure-eight and the arrow run on game time.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class Finger : public engine::Behaviour {
public:
    engine::RectTransform* _fingerIconTransform = nullptr;
    engine::RectTransform* _fingerShadowTransform = nullptr;
    engine::RectTransform* _fingerRectTransform = nullptr;
    engine::Vector2 _defaultShadowPosition{0.8598247f, -21.38069f};
    engine::Vector2 _touchShadowPosition{4.675f, -21.38069f};
    engine::Vector3 _touchIconRotation{0, 0, 12.54f};
    engine::Vector3 _touchShadowRotation{0, 0, 4.48f};
    engine::Vector3 _defaultScale{1, 1, 1};
    float _delay = 1;
    float _touchSpeed = 3;

    bool IsTouch() const { return _isTouch; }
    bool IsRealese() const { return _isRealese; }
    float TouchAmount() const { return _touchAmount; }

    void SetDeafult();
    void SetTouch();
    void Touch() { _isTouching = true; }
    void UnTouch() { _isTouching = false; }
    void TouchAmountUpdated();

protected:
    void OnEnable() override { _delayTime = 0; }
    void Update() override;

private:
    float _delayTime = 0;
    bool _isTouching = false;
    float _touchAmount = 0;
    bool _isRealese = false;
    bool _isTouch = false;
};

class TutorialUI : public engine::Behaviour {
public:
    engine::RectTransform* _fingerTransform = nullptr;
    Finger* _finger = nullptr;
    float _infinitSize = 150;
    float _infinitSpeed = 0.5f;
    engine::GameObject* _moveText = nullptr;
    engine::GameObject* _fightText = nullptr;
    engine::GameObject* _swimText = nullptr;
    engine::GameObject* _fillTurretText = nullptr;
    engine::GameObject* _fillTowerText = nullptr;
    engine::Vector2 _defaultPosition{0, -110};

    // The figure-eight (a lemniscate of Bernoulli) for a phase 0..1, starting at its centre.
    engine::Vector2 InfinitPosition(float phase) const;

    void ShowMove();
    void HideMove();
    void ShowFight() { Label(_fightText, true); }
    void HideFight() { Label(_fightText, false); }
    void ShowSwim();
    void HideSwim();
    void ShowFillTurret() { Label(_fillTurretText, true); }
    void HideFillTurret() { Label(_fillTurretText, false); }
    void ShowFillTower() { Label(_fillTowerText, true); }
    void HideFillTower() { Label(_fillTowerText, false); }
    void SetFingerToDefaultPos();

    // Stage names of the tutorial controller: the matching show or hide.
    void OnStageStarted(const std::string& stage);
    void OnStageDone(const std::string& stage);
    // Every label and the finger off.
    void HideAll();

    bool IsMoveInfinit() const { return _moveInfinit; }
    bool IsReleaseLoop() const { return _release; }

protected:
    void Update() override;

private:
    static void Label(engine::GameObject* label, bool on);
    void ShowFinger(bool on);
    float _time = 0;
    bool _moveInfinit = false;
    bool _release = false;
    float _releaseTime = 0;
};

class ControlHint : public engine::Behaviour {
public:
    engine::RectTransform* _arrowTransform = nullptr;
    float _speed = 4;       // radians per second
    float _amplitude = 20;  // screen units

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _time = 0;
    float _2pi = 6.2831855f;
};

}  // namespace Tolvern
