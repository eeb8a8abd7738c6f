/*
 * Fills the unlock hint of a mode button and switches its lock. OnOpen looks the text up in the
 * current locale, puts in the button's own value and sets the matching font.
 */
#include "ui/GameModeButton.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

namespace {
constexpr const char* kReachKey = "battle_menu.reach_n_trophies_to_unlock";
}

void GameModeButton::OnOpen() {
    FontLocalization* owner = FontLocalization::Instance.Get();
    const Locale locale = FontLocalization::CurrentLocale;
    std::string text = owner && owner->_localizationSettings.Contains(kReachKey)
                           ? owner->_localizationSettings.GetText(kReachKey, locale)
                           : std::string();
    // The search resumes behind the inserted value, so a value that contains "50" is not replaced
    // again: with "150", "50 cups" becomes "150 cups" and the loop ends.
    for (size_t at = text.find("50"); at != std::string::npos; at = text.find("50", at + _valueText.size()))
        text.replace(at, 2, _valueText);
    if (_reachText) {
        _reachText->SetText(text);
        LocalizationHelper::FontMaterialChanged(locale, _reachText);
    }
    engine::Debug::Log(text);
}

void GameModeButton::SetIsLocked(bool locked) {
    _isLocked = locked;
    if (_lockedField) _lockedField->SetActive(locked);
    // Needs _isLocked already stored, since SetInteractible reads it.
    SetInteractible(!locked);
}

void GameModeButton::SetInteractible(bool interactable) {
    if (_button) _button->interactable = interactable && !_isLocked;
}

}  // namespace Tolvern
