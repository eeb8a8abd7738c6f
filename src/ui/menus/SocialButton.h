#pragma once
// The settings window's chat button: its first use online gives 10 gems; its three looks (join,
// open, no connection); where it sits on the platform; the terms, privacy and consent buttons.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "ui/localisation/Locale.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Tolvern {

namespace Saves {
class GameTime;
}

class DiscordButtonView : public engine::Behaviour {
public:
    engine::Image* _backgroundImage = nullptr;
    engine::GameObject* _gemInfoText = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::Image* _mainImage = nullptr;
    const engine::Sprite* _yellowImage = nullptr;
    const engine::Sprite* _greyImage = nullptr;
    engine::Color _normalColor{1, 1, 1, 1};
    engine::Color _alphaColor{1, 1, 1, 0.01f};

    void OnJoinView();
    void OnOpenView();
    void OnNoConnectionView();
    const std::string& ActualKeyName() const { return _actualKeyName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const char* key, const engine::Sprite* picture, engine::Color background, bool gemLabel);
    void Relocalise(Locale locale);
    std::string _actualKeyName;
};

class DiscordEvent : public engine::Behaviour {
public:
    static constexpr const char* kClickedKey = "_isDiscordButtonClicked ";
    static constexpr int kFirstTapGems = 10;

    Saves::GameTime* _gameTime = nullptr;
    DiscordButtonView* _discordButtonView = nullptr;
    engine::GameObject* _particlePool = nullptr;
    engine::GameObject* _itemToGet = nullptr;

    // Scene-wired to the social button.
    void OnButtonClick();
    void OnInternetEnable(const std::string& lastConnectTime);
    void OnInternetDisable();
    // Forgets the first tap (its gift can be given again).
    void ResetCustom();
    bool IsClicked() const { return _isClicked; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool _isClicked = false;
};

class PlatformSettingsInfo : public engine::Behaviour {
public:
    engine::RectTransform* _discordButton = nullptr;
    engine::Vector2 _androidButtonPosition{0, 331};
    engine::Vector2 _iosButtonPosition{0, 166};

protected:
    void Awake() override;
};

// The consent-settings button shows only when the consent manager asks for it.
class PrivacyField : public engine::Behaviour {
public:
    engine::GameObject* _cmp = nullptr;

    // Scene-wired: the publisher's terms page and its privacy-policy page.
    void OpenPrivacySettings();
    void OpenConsentSettings();

    // Whether the consent-settings button is needed.
    static bool ConsentSettingsButtonNeeded();

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
