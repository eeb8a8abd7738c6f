/*
 * Keeps scene labels in step with the interface language. Each text registers with the scene's
 * container as it starts and draws itself once; after that the container listens for locale
 * changes and redraws its texts in order. The container has to be awake before a text starts, or
 * that text draws once and misses later changes.
 */
#include "ui/localisation/TextEvents.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Enum.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LocalizationHelper.h"

namespace Tolvern {

engine::Handle<TextEventSceneContainer> TextEventSceneContainer::Instance;

// A failed lookup is remembered too: the error appears once, and a label added afterwards is not
// found.
engine::Text* LocalizationTextEvent::Label() {
    if (!_looked) {
        _looked = true;
        _text = gameObject()->GetComponent<engine::Text>();
        if (!_text)
            engine::Debug::LogError(gameObject()->name() + ": the localised label is missing; key " + _keyName, this);
    }
    return _text;
}

std::string LocalizationTextEvent::GetLocaleFindInName(Locale locale, const std::string& itemID) const {
    return LocalizationHelper::GetLocalizatedString(locale, _keyName, itemID);
}

std::string LocalizationTextEvent::GetTextByCurrentLocale(const std::string& itemID) const {
    return GetLocaleFindInName(FontLocalization::CurrentLocale, itemID);
}

void LocalizationTextEvent::SetFont(Locale locale) {
    LocalizationHelper::ApplyFont(
        LocalizationHelper::GetLocalizatedString(std::string(engine::Enum::ToString(locale)), _fontType), Label());
}

void LocalizationTextEvent::Start() {
    if (TextEventSceneContainer* container = TextEventSceneContainer::Instance.Get()) container->AddItem(this);
    Init();
}

// The key is tested first, so a text without one neither logs a missing label nor changes what it
// shows.
void StaticTextEvent::OnLocalizationChange(Locale locale) {
    if (_keyName.empty() || !Label()) return;
    Label()->SetText(_nValue + LocalizationHelper::GetLocalizatedString(locale, _keyName, ""));
    SetFont(locale);
}

// Keeps the item so that a later language change can redraw it. An empty item leaves the label and
// the stored item as they are.
void DynamicTextEvent::SetTextAndFont(const std::string& itemID) {
    if (!Label() || itemID.empty()) return;
    _itemID = itemID;
    Label()->SetText(GetTextByCurrentLocale(itemID));
    SetFont(FontLocalization::CurrentLocale);
}

void DynamicTextEvent::OnLocalizationChange(Locale locale) {
    if (!Label() || _itemID.empty()) return;
    Label()->SetText(GetLocaleFindInName(locale, _itemID));
    SetFont(locale);
}

void TextEventSceneContainer::Awake() {
    Instance = this;
    FontLocalization::OnLocaleChanged.Add(this, &TextEventSceneContainer::OnLocaleChanged);
}

void TextEventSceneContainer::Start() {
    // Walks by index, so a text added to the list during Init cannot invalidate the loop. Handles
    // of destroyed texts read null and are skipped.
    for (std::size_t i = 0; i < _localizationTextEvent.size(); ++i)
        if (LocalizationTextEvent* text = _localizationTextEvent[i].Get()) text->Init();
}

void TextEventSceneContainer::OnDestroy() {
    FontLocalization::OnLocaleChanged.Remove(this, &TextEventSceneContainer::OnLocaleChanged);
    // Cleared only if it still points here, so that a newer container stays registered.
    if (Instance == this) Instance = nullptr;
}

// Does not look for duplicates: a text added twice is redrawn twice.
void TextEventSceneContainer::AddItem(LocalizationTextEvent* text) {
    _localizationTextEvent.emplace_back(text);
}

void TextEventSceneContainer::OnLocaleChanged(Locale locale) {
    for (std::size_t i = 0; i < _localizationTextEvent.size(); ++i)
        if (LocalizationTextEvent* text = _localizationTextEvent[i].Get()) text->OnLocalizationChange(locale);
}

}  // namespace Tolvern
