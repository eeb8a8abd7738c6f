/*
 * Drives the settings panel with one step at a time, held in _currentTask. The open and close
 * methods choose the step and reset the clock, and Update carries the step out each frame.
 * Initialize connects the switches and the name field, whose changes go through the handlers here
 * to GameSettings or, for an edited name, to OnEditNameDone. The offer label is filled on OpenMenu
 * and again whenever the locale changes.
 */
#include "ui/menus/SettingsMenu.h"

#include "core/GameSettings.h"
#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/SettingsField.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/menus/SliderClick.h"

namespace Tolvern {

using TavrinTween::TTween;

namespace {
// The stored player name, whatever is typed.
constexpr const char* kPlayerName = "玩家";
constexpr const char* kFreeOfferKey = "shop.anysection.offer_get_free";

std::string TextOrEmpty(Locale locale, const std::string& key) {
    // Without a localization object or an entry for the key the label gets an empty text, and
    // GetText is not asked for an unknown key.
    FontLocalization* owner = FontLocalization::Instance.Get();
    if (!owner || !owner->_localizationSettings.Contains(key)) return "";
    return owner->_localizationSettings.GetText(key, locale);
}
}  // namespace

void SettingsMenu::Awake() {
    FontLocalization::OnLocaleChanged.Add(this, &SettingsMenu::RefreshFreeText);
}

void SettingsMenu::OnDestroy() {
    FontLocalization::OnLocaleChanged.Remove(this, &SettingsMenu::RefreshFreeText);
}

void SettingsMenu::Initialize() {
    if (_musicSlider) {
        // The switch has only two positions, so any volume other than exactly 1 shows as off. Init
        // comes before the subscription, so setting the first position does not reach
        // OnSoundChanged and overwrite a volume such as 0.5.
        _musicSlider->Init(GameSettings::Volume() == 1);
        _musicSlider->OnSliderChange.Add(this, &SettingsMenu::OnSoundChanged);
    }
    if (_vibrationSlider) {
        _vibrationSlider->Init(GameSettings::IsVibrationEnable());
        _vibrationSlider->OnSliderChange.Add(this, &SettingsMenu::OnVibrationChanged);
    }
    if (_editNameButtton) _editNameButtton->onClick.AddListener(this, &SettingsMenu::EditName);
    if (_inputfield) {
        _inputfield->multiLine = false;
        // The field may outlive the menu, so its listener holds a handle rather than a bare
        // pointer.
        _inputfield->onEndEdit.AddListener([self = engine::Handle<SettingsMenu>(this)](std::string text) {
            if (SettingsMenu* menu = self.Get()) menu->EditDoneEdit(text);
        });
    }
}

void SettingsMenu::OnSoundChanged(bool on) {
    GameSettings::SetVolume(on ? 1.0f : 0.0f, true);
}

void SettingsMenu::OnVibrationChanged(bool on) {
    GameSettings::EnableVibration(on, true);
}

void SettingsMenu::FixateValues() {
    _volumeValue = GameSettings::Volume();
    _vibrationValue = GameSettings::IsVibrationEnable();
}

void SettingsMenu::RefreshFreeText(Locale locale) {
    if (!_getFreeText) return;
    std::string text = TextOrEmpty(locale, kFreeOfferKey);
    // The search goes on behind the inserted name, so a name that itself contained {n} could not
    // loop forever. With the name "gem", "Get {n} now" has its match at 4, becomes "Get gem now",
    // and the next search starts at 4 + 3 = 7.
    for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + _spriteKeyName.size()))
        text.replace(at, 3, _spriteKeyName);
    _getFreeText->SetText(text);
    LocalizationHelper::FontMaterialChanged(locale, _getFreeText);
}

void SettingsMenu::OpenMenu() {
    gameObject()->SetActive(true);
    if (_countryFlag) _countryFlag->sprite = GameSettings::FlagSprite();
    if (_musicSlider) _musicSlider->SetEnable(GameSettings::Volume() == 1);
    // Set without notifying, since filling the field in is not an edit by the player.
    if (_inputfield) _inputfield->SetTextWithoutNotify(GameSettings::Name());
    if (_placeHolder) _placeHolder->SetText(GameSettings::Name());
    if (_vibrationSlider) _vibrationSlider->SetEnable(GameSettings::IsVibrationEnable());
    _time = 0;
    // An animated close ends at scale 0, so the full size has to be put back here.
    ApplyScale(1);
    _currentTask = Step::KeepBackground;
    RefreshFreeText(FontLocalization::CurrentLocale);
}

void SettingsMenu::OpenSettingMenuAnimated() {
    gameObject()->SetActive(true);
    // Of the shown settings only the flag is read again here; the switches and the name keep what
    // they last displayed.
    if (_countryFlag) _countryFlag->sprite = GameSettings::FlagSprite();
    _time = 0;
    ApplyScale(0);
    _currentTask = Step::Opening;
}

void SettingsMenu::CloseMenu(bool exitToMainMenu) {
    _exitToMainManu = exitToMainMenu;
    // The fixed name replaces whatever was stored, on both ways of closing, and has to be set
    // before SaveAll writes the settings.
    GameSettings::SetName(kPlayerName, false);
    GameSettings::SaveAll();
    _time = 0;
    // The way back to the main menu skips the animation and leaves the object active, as only the
    // canvas is turned off.
    _currentTask = exitToMainMenu ? Step::KeepCanvasOff : Step::Closing;
}

void SettingsMenu::EditName() {
    if (!_inputfield) return;
    // The field is locked between edits, so it is unlocked before it is selected and activated.
    _inputfield->interactable = true;
    _inputfield->Select();
    _inputfield->ActivateInputField();
}

void SettingsMenu::EditDoneEdit(const std::string& typed) {
    if (!_inputfield) return;
    _inputfield->DeactivateInputField();
    // The placeholder holds the last accepted name, so an empty edit falls back to it: "Ann"
    // followed by an empty text gives "Ann" again.
    if (typed.empty() && _placeHolder) _inputfield->SetTextWithoutNotify(_placeHolder->text());
    const std::string text = _inputfield->text();
    if (_placeHolder) _placeHolder->SetText(text);
    // The lock is left to the next Update, after the field's own end-of-edit callback has
    // returned.
    _lockInputNextFrame = true;
    OnEditNameDone.Raise(text);
}

void SettingsMenu::ApplyScale(float k) {
    engine::Transform* t = _rect ? _rect->transform() : transform();
    t->SetLocalScale(_openScale * k);
}

void SettingsMenu::Update() {
    // Handled ahead of the switch, because the steps below return early and the lock must happen
    // in any of them.
    if (_lockInputNextFrame) {
        _lockInputNextFrame = false;
        if (_inputfield) _inputfield->interactable = false;
    }
    switch (_currentTask) {
        case Step::None:
            return;
        // This step and KeepCanvasOff do not end by themselves: they are enforced each frame until
        // another open or close call replaces them.
        case Step::KeepBackground:
            if (_background && !_background->activeSelf()) _background->SetActive(true);
            return;
        case Step::KeepCanvasOff:
            if (_settingsField) _settingsField->SetCanvasEnabled(false);
            return;
        case Step::Opening:
            _time = engine::Mathf::Min(_time + engine::Time::deltaTime() * _animationSpeed, 1.0f);
            ApplyScale(engine::Mathf::Clamp01(TTween::OutSine(_time)));
            if (_time >= 1) _currentTask = Step::None;
            return;
        case Step::Closing:
            _time = engine::Mathf::Min(_time + engine::Time::deltaTime() * _animationSpeed, 1.0f);
            ApplyScale(1 - engine::Mathf::Clamp01(TTween::InSine(_time)));
            if (_time >= 1) {
                _currentTask = Step::None;
                // Switched off only after the last frame of the shrink, since an inactive object
                // gets no more updates to finish it.
                gameObject()->SetActive(false);
                if (_exitToMainManu) OnExitCompletely.Raise();
            }
            return;
    }
}

}  // namespace Tolvern
