#pragma once
// The result screen's reward texts and the slide of its reward field from the box offer's
// place back to its own, with the next button popping in at the end.
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class WinStatsSetter : public engine::Behaviour {
public:
    engine::Text* _winRewarsText = nullptr;
    engine::Text* _killsCountText = nullptr;
    engine::Text* _killsRewarsText = nullptr;
    engine::Text* _totalRewarsText = nullptr;
    engine::Text* _moneyText = nullptr;  // not written

    void UpdateUI(int winBonus, int kills, int killBonus, int total);
};

namespace UI {

class WinStatsAnimator : public engine::Behaviour {
public:
    static constexpr engine::Vector2 _defaultRewardPosition{-181, 0};
    static constexpr engine::Vector2 _lootBoxRewardPosition{-181, 0};

    float _animationSpeed = 5;
    engine::RectTransform* _rewardFieldTransform = nullptr;
    engine::Button* _nextButton = nullptr;
    engine::Transform* _nextButtonTransform = nullptr;
    engine::SceneEvent<> _onAnimationDone;

    void SwitchToLootBoxRewardPosition();
    void SwitchToDefaultRewardField();
    bool IsAnimating() const { return _isAnimating; }
    void Step(float delta);

protected:
    void Update() override;

private:
    float _switchTime = 0;
    engine::Vector2 _animateFrom;
    engine::Vector2 _animateInto;
    bool _isAnimating = false;
};

}  // namespace UI
}  // namespace Tolvern
