#pragma once
// The respawn screen's count: big digits and a draining ring. The screen awaits the counted
// mode; the frame-driven short and long counts (the long one starts the after-death
// advertisement) are there for scene use.
#include <array>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class LevelSettings;

// One digit: pops in from `_maxScale` to 1 and shrinks towards `_minScale` as it fades.
class CounterNum : public engine::Behaviour {
public:
    // --- scene values
    engine::Text* _text = nullptr;
    engine::Transform* _rectTransform = nullptr;
    float _showDuration = 0.25f;
    float _hideDuration = 0.25f;
    float _maxScale = 2;
    float _minScale = 0.5f;

    void SetNumber(int n);
    void Show();
    void Hide();
    void Disable();
    bool IsShowing() const { return _isShow; }
    bool IsHiding() const { return _isHide; }
    void Step(float delta);

protected:
    void Update() override;

private:
    void SetScale(float s);
    void SetAlpha(float a);
    float _time = 0;
    bool _isShow = false;
    bool _isHide = false;
};

class RespawnCounter : public engine::Behaviour {
public:
    static constexpr const char* kAdPlacement = "after_death";

    // --- scene values
    std::array<CounterNum*, 2> _nums{};
    engine::Image* _circle = nullptr;
    int _noADDuration = 3;
    int _withAdDuration = 10;
    int _showAdTime = 8;
    LevelSettings* _levelSettings = nullptr;

    // Counts `time` seconds of scaled frame time, showing each whole second left, until the
    // time is used up or `isStopped` answers true at a frame.
    engine::Task<> StartSmallCounterAsync(float time, std::function<bool()> isStopped);
    // Both digits off, the frame-driven count stopped.
    void DisabelCount();

    void StartSmallCounter();
    void StartLargeCounter();
    void SetOnCountDone(std::function<void()> done) { _onCounterDone = std::move(done); }

    // Seconds left of the running count.
    float TimeLeft() const { return _time; }
    bool IsShowingInterstitial() const { return _isShowInterstitial; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class Action { None, Short, Long };
    void Begin(int duration, Action action);
    void FrameCount(bool withAd);
    void SwitchDigit();
    float _circleFactor = 1;
    int _index = 0;
    int _currentCount = 0;
    float _time = 0;
    Action _currentAction = Action::None;
    bool _isShowInterstitial = false;
    std::function<void()> _onCounterDone;
};

}  // namespace Tolvern
