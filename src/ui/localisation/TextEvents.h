#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "ui/localisation/FontLocalization.h"

namespace engine {
class Text;
}

namespace Tolvern {

// A label whose text comes from the localisation table by key, redrawn when the language
// changes through the scene's text container.
class LocalizationTextEvent : public engine::Behaviour {
public:
    virtual void Init() = 0;
    virtual void OnLocalizationChange(Locale locale) = 0;

    // The label on this object, looked up once; null (with an error line) when there is none.
    engine::Text* Label();
    const std::string& KeyName() const { return _keyName; }
    // No redraw.
    void ChangeKey(const std::string& newKey) { _keyName = newKey; }
    std::string GetLocaleFindInName(Locale locale, const std::string& itemID) const;
    std::string GetTextByCurrentLocale(const std::string& itemID) const;
    void SetFont(Locale locale);

    std::string _keyName;
    FontType _fontType = FontType::OUTLINE;

protected:
    void Start() override;

private:
    engine::Text* _text = nullptr;
    bool _looked = false;
};

// A fixed key, with an optional prefix (amounts on the hero way).
class StaticTextEvent : public LocalizationTextEvent {
public:
    void Init() override { OnLocalizationChange(FontLocalization::CurrentLocale); }
    void OnLocalizationChange(Locale locale) override;
    void RefreshSetTextAndFont() { OnLocalizationChange(FontLocalization::CurrentLocale); }

    std::string _nValue;
};

// A key prefix followed by an item's name.
class DynamicTextEvent : public LocalizationTextEvent {
public:
    void Init() override { SetTextAndFont(_itemID); }
    void SetTextAndFont(const std::string& itemID);
    void OnLocalizationChange(Locale locale) override;

    std::string _itemID;
};

// The texts of one scene: every registered text is redrawn on a language change, in order.
class TextEventSceneContainer : public engine::Behaviour {
public:
    static engine::Handle<TextEventSceneContainer> Instance;

    void AddItem(LocalizationTextEvent* text);
    void OnLocaleChanged(Locale locale);

    std::vector<engine::Handle<LocalizationTextEvent>> _localizationTextEvent;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

class DynamicString : public engine::Behaviour {};

}  // namespace Tolvern
