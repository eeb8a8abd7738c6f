/*
 * Handles a star rating window: picking stars, submitting them and the animated entrance.
 * OnStarClicked keeps the count that OnSubmitClicked later reports together with _showLevel before
 * hiding the window. StartScale sets the entrance's first frame and Update plays it to the end.
 */
#include "ui/RateAs.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"

namespace Tolvern {

void RateAs::HideField() {
    if (_tapBlock) _tapBlock->SetActive(false);
    if (_rateAsCamera) {
        _rateAsCamera->gameObject()->SetActive(false);
        _rateAsCamera->SetEnabled(false);
    }
    if (_rateAsCanvas) {
        _rateAsCanvas->gameObject()->SetActive(false);
        _rateAsCanvas->SetEnabled(false);
    }
}

void RateAs::OnStarClicked(int index) {
    if (index == _curerentStarsCount) return;
    _curerentStarsCount = index;
    // With no star chosen the submit button is locked and its group faded to a quarter.
    const bool any = _curerentStarsCount > 0;
    if (_submitButton) _submitButton->interactable = any;
    if (_canvasGroup) _canvasGroup->alpha = any ? 1.0f : 0.25f;
    // The index is a count, not a position: 3 lights the stars at 0, 1 and 2 and puts out the
    // rest.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetActive(static_cast<int>(i) < _curerentStarsCount);
}

void RateAs::OnSubmitClicked() {
    _isRateDone = true;
    Analitycs::OnRateAs(_curerentStarsCount, _showLevel);
    HideField();
}

void RateAs::StartScale() {
    _scaleTime = 0;
    _isScaling = true;
    if (_group) {
        _group->alpha = 0;
        // Taps are not taken while the window grows; Update turns them on again at the end.
        _group->blocksRaycasts = false;
    }
    if (_fieldTransform) _fieldTransform->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
}

void RateAs::Update() {
    if (!_isScaling) return;
    _scaleTime = std::min(_scaleTime + engine::Time::deltaTime() * 4.5f, 1.0f);
    // The scale goes from 0.7 to 1 and passes 1 briefly on the way, because OutBack overshoots.
    const float s = 0.7f + 0.3f * TavrinTween::TTween::OutBack(_scaleTime, 2);
    if (_fieldTransform) _fieldTransform->transform()->SetLocalScale({s, s, s});
    // The fade runs twice as fast as the scale, so the window is opaque at half time.
    if (_group) _group->alpha = std::min(2 * _scaleTime, 1.0f);
    if (_scaleTime >= 1) {
        if (_group) _group->blocksRaycasts = true;
        _isScaling = false;
    }
}

}  // namespace Tolvern
