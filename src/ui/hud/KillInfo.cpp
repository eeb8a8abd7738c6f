/*
 * Fills the kill feed's name plates and runs a row's life. Showing a row writes the names and
 * restarts its clock; the frame step counts down to a floor that stays at the hide time until the
 * owner allows hiding, then fades the row and calls back at zero.
 */
#include "ui/hud/KillInfo.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace Tolvern {

void KillInfoDeadTMP::SetTextAndTeam(const std::string& name, Team team) {
    if (_deadName) {
        _text.assign(_skulImg);
        _text += name;
        _deadName->SetText(_text);
        _deadName->ForceMeshUpdate();
    }
    if (_deadImage) _deadImage->color = ColorHolder::RandomizedTeam(team).Character;
    // The width the name is drawn with in its own box (a long name wraps there), not the width
    // it would like.
    if (_deadBackground && _deadName) {
        auto* box = _deadName->gameObject()->GetComponent<engine::RectTransform>();
        const float drawn = box ? _deadName->renderedWidth(box->rect().width) : _deadName->preferredWidth();
        _deadBackground->sizeDelta = {drawn + 14, 15.6f};
    }
}

void KillInfoDeadText::SetTextAndTeam(const std::string& name, Team team) {
    if (_deadName) _deadName->SetText(name);
    if (_deadImage) _deadImage->color = ColorHolder::RandomizedTeam(team).Character;
    _todo = true;
}

void KillInfoDeadText::Update() {
    if (!_todo) return;
    _todo = false;
    if (!_deadBackground || !_deadRect) return;
    // A label 50 wide at scale 1 with an icon gives 50 + 7.2 + 11 = 68.2.
    const float width = _deadRect->sizeDelta.x * _deadRect->transform()->localScale().x + 7.2f + (_hasIcon ? 11.0f : 0.0f);
    _deadBackground->sizeDelta = {width, 15.6f};
}

void KillInfo::Show(Character*, ICharacter* dead) {
    auto* character = dynamic_cast<Character*>(dead);
    if (!character) return;
    // Without this cap a life of 0.3 and a fade of 0.5 would start the row at alpha 0.6.
    if (_lifeTime < _hideDuration) _hideDuration = _lifeTime;
    if (_victimCharacter) _victimCharacter->SetTextAndTeam(character->PlayerInfo().playerName, character->Team());
    _time = _lifeTime;
    if (_canvasGroup) _canvasGroup->alpha = 1;
    _canHide = false;
}

void CharacterKillInfo::Show(Character* killer, ICharacter* dead) {
    KillInfo::Show(killer, dead);
    // Repeats the base check, so a victim of another kind leaves both plates untouched.
    if (!dynamic_cast<Character*>(dead)) return;
    if (killer && _killerCharacter) _killerCharacter->SetTextAndTeam(killer->PlayerInfo().playerName, killer->Team());
}

void KillInfo::SetHeight(float height) {
    if (_rectTransform) _rectTransform->anchoredPosition = {0, height};
}

void KillInfo::Update() { Step(engine::Time::deltaTime()); }

void KillInfo::Step(float delta) {
    const float floor = _canHide ? 0 : _hideTime;
    _time = std::max(_time - delta, floor);
    // Exact equality is enough, because the clamp lands precisely on 0 once hiding is allowed.
    if (_time == 0) {
        if (_onHide) _onHide(this);
        return;
    }
    // The strict comparison keeps a row waiting at 0.5 with a 0.5 fade fully opaque; at 0.25 its
    // alpha is 0.5.
    if (_time < _hideDuration && _canvasGroup) _canvasGroup->alpha = _time / _hideDuration;
}

}  // namespace Tolvern
