#pragma once
// A button's pop-in and pop-out, run by itself each frame on scaled time: show grows the scale
// with an out-back overshoot and makes the button clickable at the end; hide makes it
// unclickable at once and shrinks it to zero (the object stays active).
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class ButtonAnimator : public engine::Behaviour {
public:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Button* _button = nullptr;  // may be absent
    float _scaleDuration = 0.2f;
    float _scaleTime = 0;
    bool _isShow = false;
    bool _isHide = false;

    void Show();
    void Hide();

    void Awake() override;
    void Update() override;
};

// Shows or hides a group of buttons, in array order.
class ButtonAnimatorArr : public engine::Behaviour {
public:
    std::vector<ButtonAnimator*> _buttonAnimators;
    void Show() {
        for (ButtonAnimator* b : _buttonAnimators) b->Show();
    }
    void Hide() {
        for (ButtonAnimator* b : _buttonAnimators) b->Hide();
    }
};

}  // namespace Tolvern
