/*
 * Turns quick successive kills into an on-screen combo. Kill opens a time window and, from the
 * second kill on, shows the text and skulls and refills the window. Update drains it through Step,
 * which fades the graphics and at last calls ClearCombo to end the streak. Start has to fill the
 * window beforehand, because the first kill does not.
 */
#include "ui/Combo.h"

#include <string_view>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/hud/SkullAppear.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

void Combo::Start() {
    _actualComboTime = _comboTime;
    SetAlpha(0);
}

void Combo::Kill() {
    _killCount += 1;
    engine::Debug::Log("Kill count: " + std::to_string(_killCount));
    if (!_isActive) {
        _isActive = true;
        _waitFrame = true;
    }
    // A single kill only opens the window; nothing is shown until another lands inside it.
    if (_killCount == 1) {
        _isFirstKill = true;
        return;
    }
    _isFirstKill = false;
    // Undoes any fade already under way, since the previous combo may be half hidden by now.
    SetAlpha(1);
    _actualComboTime = _comboTime;
    ShowCombo(_comboNumber);
    _comboNumber += 1;
}

void Combo::Update() { Step(engine::Time::deltaTime()); }

void Combo::Step(float delta) {
    if (!_isActive) return;
    // The first Step after the window opens takes no time off it.
    if (_waitFrame) {
        _waitFrame = false;
        return;
    }
    // The window lasts _comboTime / _speedToHide seconds: 3 at speed 2 is gone in 1.5.
    _actualComboTime -= delta * _speedToHide;
    // Linear fade between the two marks: with start 1 and finish 0.2, 0.6 left gives alpha 0.5.
    if (!_isFirstKill && _actualComboTime >= _finishTimePartToHide && _actualComboTime <= _startTimePartToHide)
        SetAlpha((_actualComboTime - _finishTimePartToHide) / (_startTimePartToHide - _finishTimePartToHide));
    if (_actualComboTime <= 0) {
        _isActive = false;
        _actualComboTime = _comboTime;
        ClearCombo();
    }
}

void Combo::ClearCombo() {
    // The window routine ends with its streak: a kill after this starts a fresh one.
    _isActive = false;
    _actualComboTime = _comboTime;
    engine::Debug::Log("ClearCombo");
    _isFirstKill = true;
    _comboNumber = 0;
    // With the count at zero, the next kill is a first one again and shows nothing.
    _killCount = 0;
    SetAlpha(0);
    if (_localizationText) _localizationText->SetText("");
    for (engine::Text* text : {_countKill_T, _kill_T, _localizationText}) SetScale(text, 0);
    for (engine::Image* splash : {_splash1, _splash2})
        if (splash) splash->transform()->SetLocalScale({0, 0, 0});
}

void Combo::SkullShake() {
    if (_skullAppear) _skullAppear->StartSkullShakeAnimation();
}

void Combo::SetScale(engine::Text* text, float s) {
    if (text) text->transform()->SetLocalScale({s, s, s});
}

void Combo::ShowCombo(int n) {
    SetScale(_localizationText, 1);
    // After a clear, the second kill passes 0 and the fifth 3; later kills stay on row 3.
    const size_t row = static_cast<size_t>(std::min(n, 3));
    std::string first = _killText[row][0];
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Locale locale = FontLocalization::CurrentLocale;
    const std::string text = LocalizationHelper::GetLocalizatedString(locale, KillNameKey, first);
    const size_t blank = text.find(' ');
    // Both words are views into text, so it must outlive them.
    const std::string_view word1 = std::string_view(text).substr(0, blank);
    const std::string_view word2 = blank == std::string::npos ? std::string_view() : std::string_view(text).substr(blank + 1);
    if (_countKill_T)
        if (auto* rect = _countKill_T->gameObject()->GetComponent<engine::RectTransform>())
            rect->sizeDelta.y = _kill_T && _kill_T->text().empty() ? 268.0f : 158.0f;
    if (locale == Locale::en) {
        if (_countKill_T) _countKill_T->SetText(word1);
        if (_kill_T && blank != std::string::npos) _kill_T->SetText(word2);
        if (_localizationText) _localizationText->SetText("");
        if (_countKill_T) LocalizationHelper::FontMaterialChanged(locale, _countKill_T);
    } else {
        if (_countKill_T) _countKill_T->SetText("");
        if (_kill_T) _kill_T->SetText("");
        if (_localizationText) {
            _localizationText->SetText(word1);
            LocalizationHelper::FontMaterialChanged(locale, _localizationText);
        }
    }
    ++_textAppearPlays;
    // The skulls get the uncapped n, unlike the text row.
    if (_skullAppear) _skullAppear->Show(n);
}

void Combo::SetAlpha(float alpha) {
    // Alpha of 0.1 or less snaps to 0, so the fade ends without a faint remnant.
    _alpha = alpha <= 0.1f ? 0 : alpha;
    const engine::Color white(1, 1, 1, _alpha);
    for (engine::Image* image : {_splash1, _splash2})
        if (image) image->color = white;
    for (engine::Text* text : {_localizationText, _countKill_T, _kill_T, _godLike_T})
        if (text) text->color = white;
    for (engine::Image* skull : _skulls)
        if (skull) skull->color = white;
    if (_skullAppear)
        for (engine::Image* skull : _skullAppear->_skullImages)
            if (skull) skull->color = white;
}

}  // namespace Tolvern
