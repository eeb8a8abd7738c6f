/*
 * Animates the waiting text and its circle. Each frame Update passes the scaled delta to Step,
 * which advances two independent timers, and enabling the object restarts both.
 */
#include "ui/hud/PrepareIcon.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

void PrepareIcon::OnEnable() {
    _changeTextTime = _rotaionTime = 0;
    _textIndex = 0;
    SetText();
    if (_circleTransform) _circleTransform->SetLocalEulerAngles({0, 0, 0});
}

void PrepareIcon::Update() { Step(engine::Time::deltaTime()); }

void PrepareIcon::Step(float delta) {
    _rotaionTime += delta * _rotationSpeed;
    // A full turn restarts from 0 and drops any overshoot.
    if (_rotaionTime >= 1) _rotaionTime = 0;
    if (_circleTransform) _circleTransform->SetLocalEulerAngles({0, 0, -360 * _rotaionTime});
    _changeTextTime = std::min(_changeTextTime + delta, _changeTextFrequency);
    if (_changeTextTime >= _changeTextFrequency) {
        _changeTextTime = 0;
        // Wraps from three dots to none: four texts at 0.3 s each repeat about every 1.2 s.
        _textIndex = (_textIndex + 1) % static_cast<int>(_waitingTexts.size());
        SetText();
    }
}

void PrepareIcon::SetText() {
    if (!_waiting) return;
    const Locale locale = FontLocalization::CurrentLocale;
    // The phrase is looked up at each change, so a new locale shows at the next step.
    _waiting->SetText(LocalizationHelper::GetLocalizatedString(locale, _waitingTextKeyName, "") +
                      _waitingTexts[static_cast<size_t>(_textIndex)]);
    LocalizationHelper::FontMaterialChanged(locale, _waiting);
}

}  // namespace Tolvern
