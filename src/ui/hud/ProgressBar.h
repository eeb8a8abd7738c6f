#pragma once
// The territory bar of the match HUD with its clock and the big countdown digits of the last
// ten seconds. Everything eases on scaled frame time, so a paused game holds it.
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

// One big digit: pops in from a large scale and may shrink away on its own.
class CDnum : public engine::Behaviour {
public:
    // --- scene values
    engine::Text* _text = nullptr;
    engine::Transform* _rectTransform = nullptr;  // the digit's scale
    engine::Color _textColor = engine::Color::white;
    float _scale = 1;
    float _maxScale = 3;

    void SetSecond(int second);
    // Starts popping in; `selfHide` lets the digit shrink away once it is in.
    void Show(bool selfHide);
    void Hide();
    void HideFast();
    bool IsVisible() const { return _isVisible; }
    bool IsShowing() const { return _isShow; }
    bool IsHiding() const { return _isHide; }
    // One frame of the digit's motion (its per-frame update).
    void Step(float delta);

protected:
    void Update() override;

private:
    void SetScale(float s);
    void SetAlpha(float a);
    bool _isVisible = false;
    bool _isShow = false;
    bool _isHide = false;
    bool _selfHide = false;
    float _time = 0;
};

class CountDown : public engine::Behaviour {
public:
    std::array<CDnum*, 2> _nums{};

    // Shows `secondsLeft` with the first digit; a second shown last time is not shown again.
    void ShowNum(int secondsLeft);
    void Disable();
    int LastSecond() const { return lastSec; }

private:
    int lastSec = -1;
};

class ProgressBar : public engine::Behaviour {
public:
    static constexpr int maxTeams = 4;

    // --- scene values
    std::vector<engine::Image*> _teams;  // one per slot; image i shows the shares of slots 0..i
    engine::Text* _Timer = nullptr;
    CountDown* _countDown = nullptr;
    float _animationSpeed = 5;

    // Even shares over the first `teams` slots and the clock at `duration`; starts easing.
    void Show(int teams, int duration);
    // Stops easing and empties the images; the latest shares stay readable.
    void Hide();
    void SetFill(const float* fill);
    void SetColors();
    // The clock as minutes:seconds (the minutes wrap at an hour); the digits from 9 down.
    void UpdateTime(int seconds);
    // The slot with the largest latest share among the teams on the map; equal shares go to
    // the later slot.
    int GetMaxIndex() const;

    int TeamsOnMap() const { return _teamsOnMap; }
    const std::array<float, maxTeams>& CurrentFill() const { return _currentFill; }
    const std::array<float, maxTeams>& TargetFill() const { return _targetFill; }
    // One frame of easing (the per-frame update).
    void Step(float delta);

protected:
    void Awake() override;
    void Update() override;

private:
    void Refill();
    std::array<float, maxTeams> _currentFill{};
    std::array<float, maxTeams> _targetFill{};
    int _teamsOnMap = maxTeams;
};

}  // namespace Tolvern
