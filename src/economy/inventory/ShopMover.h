#pragma once
// A panel of the inventory that slides in by its width and back out.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Tolvern {

// A panel that slides in by its width (show) or back out (hide). Its per-frame step runs only
// while the component is enabled, which it turns off itself when created and after each slide.
class ShopMover : public engine::Behaviour {
public:
    float _moveDuration = 0.3f;
    engine::RectTransform* _rectTransform = nullptr;
    float _width = 0;
    float _startPos = 0;
    float _targetXpos = 0;
    float _time = 0;
    engine::Event<> onShopShow;
    engine::Event<> onShopHide;

    void Show();
    void Hide();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Event<>* _onAnimationDone = nullptr;
};

}  // namespace Tolvern
