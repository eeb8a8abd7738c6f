/*
 * Holds a rating window's scene references together with its star count, scale progress and done
 * flag. The show calls have empty bodies here, so only the remaining handlers and Update can
 * change its state.
 */
#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tolvern {

// The rating window. Its show operations are empty, so it is never shown; its done flag travels
// with the player statistics.
class RateAs : public engine::Behaviour {
public:
    engine::Camera* _rateAsCamera = nullptr;
    engine::Canvas* _rateAsCanvas = nullptr;
    engine::GameObject* _tapBlock = nullptr;
    engine::RectTransform* _fieldTransform = nullptr;
    engine::CanvasGroup* _group = nullptr;
    std::vector<engine::GameObject*> _stars;  // 5
    engine::Button* _submitButton = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    // Ascending but unevenly spaced, so whether a level belongs has to be looked up, not computed.
    std::vector<int> _levelsForRateAs{4,  7,   11,  21,  31,  41,  51,  61,  71,  81, 101,
                                      111, 121, 131, 141, 151, 161, 171, 181, 191, 201};

    bool IsRateDone() const { return _isRateDone; }
    // A plain assignment, so restoring statistics can clear the flag as well as set it.
    void SetRateDone(bool done) { _isRateDone = done; }
    int Stars() const { return _curerentStarsCount; }

    void TryShowRateAs() {}
    void ShowField(int level) { (void)level; }
    void TestShowField() {}
    void HideField();
    void OnStarClicked(int index);
    // Later only closes: this handler itself touches neither the done flag nor the stars.
    void OnLaterClicked() { HideField(); }
    void OnSubmitClicked();
    void StartScale();

protected:
    void Update() override;

private:
    int _curerentStarsCount = 0;
    bool _isScaling = false;
    float _scaleTime = 0;
    int _showLevel = 0;
    bool _isRateDone = false;
};

}  // namespace Tolvern
