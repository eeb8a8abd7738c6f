#pragma once
// The screen-edge arrow that points at the player's tower while it is under attack: it sits at
// the edge towards the tower (the opposite edge for one behind the camera), turns towards it
// and fades out within a fifth of a second once the tower is on screen, back in when it leaves.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class WarningArrow : public engine::Behaviour {
public:
    static constexpr float kFadeRate = 5;

    // --- scene values (each optional)
    engine::RectTransform* _canvasTransform = nullptr;
    engine::RectTransform* _recttransform = nullptr;
    engine::RectTransform* _arrowTransform = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    float _showOffset = 0;
    engine::Camera* _camera = nullptr;  // none at start: the level camera

    // Points the arrow at the world point `position` and starts following it.
    void EnableWarnimg(engine::Vector3 position);
    void DisableWarning();
    void Show() { _isVisible = true; }
    void Hide() { _isVisible = false; }
    bool IsInScreenBounds(float x, float y) const;

    // A warning is running.
    bool IsShown() const { return _isActive; }
    bool IsVisible() const { return _isVisible; }
    engine::Vector3 Target() const { return _warningPosition; }
    engine::Vector2 ArrowPosition() const { return _arrowPosition; }
    void Step(float delta);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector2 _arrowPosition;
    engine::Vector3 _warningPosition;
    engine::Vector2 _minBounds, _maxBounds, _minShowBounds, _maxShowBounds;
    bool _isVisible = false;
    bool _isActive = false;
};

}  // namespace Tolvern
