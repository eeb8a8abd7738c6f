/*
 * Picks the chat button's look from the connection and a stored first-tap flag, and handles the
 * taps that open web pages. DiscordEvent decides and DiscordButtonView draws: its looks go through
 * Show, which keeps the text key so that a later change of language can write the text again. The
 * flag is loaded in Awake, before Start chooses the first look, and is saved again on a tap or a
 * reset.
 */
#include "ui/menus/SocialButton.h"

#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/consent/UserConsentManager.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/LocalizationHelper.h"
#include "ui/menus/MenuLinks.h"

namespace Tolvern {

void DiscordButtonView::Awake() {
    FontLocalization::OnLocaleChanged.Add(this, &DiscordButtonView::Relocalise);
}

void DiscordButtonView::OnDestroy() {
    // The event is static and can outlive this view, so the handler must be taken off here.
    FontLocalization::OnLocaleChanged.Remove(this, &DiscordButtonView::Relocalise);
}

void DiscordButtonView::Relocalise(Locale locale) {
    // Before the first Show there is no key, and a language change leaves the text as it is.
    if (!_buttonText || _actualKeyName.empty()) return;
    _buttonText->SetText(LocalizationHelper::GetLocalizatedString(locale, _actualKeyName, ""));
    LocalizationHelper::FontMaterialChanged(locale, _buttonText);
}

void DiscordButtonView::Show(const char* key, const engine::Sprite* picture, engine::Color background, bool gemLabel) {
    // Stored before Relocalise, which looks up the text by this key.
    _actualKeyName = key;
    Relocalise(FontLocalization::CurrentLocale);
    if (_mainImage) _mainImage->sprite = picture;
    if (_backgroundImage) _backgroundImage->color = background;
    if (_gemInfoText) _gemInfoText->SetActive(gemLabel);
}

void DiscordButtonView::OnJoinView() {
    Show("gamescreen.settings_discord", _yellowImage, _normalColor, true);
}

void DiscordButtonView::OnOpenView() {
    // The default _alphaColor has an alpha of 0.01, so the background all but vanishes.
    Show("gamescreen.settings_open_discord", _yellowImage, _alphaColor, false);
}

void DiscordButtonView::OnNoConnectionView() {
    Show("gamescreen.no_connection", _greyImage, _alphaColor, false);
}

void DiscordEvent::Awake() {
    // A missing entry reads as 0, which means not tapped yet.
    _isClicked = Saves::PlayerPrefsExtension::GetInt(kClickedKey, 0) == 1;
}

void DiscordEvent::Start() {
    if (Saves::GameTime::IsConnectedToInternet)
        OnInternetEnable(Saves::GameTime::LastTime);
    else
        OnInternetDisable();
}

// The time passed in is not used; the look depends on the flag alone.
void DiscordEvent::OnInternetEnable(const std::string&) {
    if (!_discordButtonView) return;
    if (_isClicked)
        _discordButtonView->OnOpenView();
    else
        _discordButtonView->OnJoinView();
}

void DiscordEvent::OnInternetDisable() {
    if (_discordButtonView) _discordButtonView->OnNoConnectionView();
}

void DiscordEvent::OnButtonClick() {
    // An offline tap opens nothing and leaves the flag alone, so the gift still waits for the
    // first tap online.
    if (!Saves::GameTime::IsConnectedToInternet) return;
    // Only the build's own link: the address never comes from the player.
    engine::Application::OpenURL(MenuLinks::ChatInviteLink);
    if (!_isClicked)
        if (WalletGems* gems = WalletGems::Instance) gems->AddMoney(kFirstTapGems);
    // Must follow the gift check: set earlier, it would stop the gift from being given at all.
    _isClicked = true;
    if (_discordButtonView) _discordButtonView->OnOpenView();
    Saves::PlayerPrefsExtension::SetInt(kClickedKey, 1);
}

// Clears the flag in memory and in the prefs together; the button keeps its present look until
// another view call.
void DiscordEvent::ResetCustom() {
    _isClicked = false;
    Saves::PlayerPrefsExtension::SetInt(kClickedKey, 0);
}

void PlatformSettingsInfo::Awake() {
    if (_discordButton) _discordButton->anchoredPosition = _androidButtonPosition;
}

// Turns an exception from the consent manager into a plain no, so OnEnable can hide the button and
// carry on.
bool PrivacyField::ConsentSettingsButtonNeeded() {
    try {
        return UserConsentManager::Instance().NeedShowCMPButton();
    } catch (const std::exception& e) {
        // Without the consent settings there is nothing the button could open.
        engine::Debug::LogWarning(std::string("PrivacyField: the consent manager is not there (") + e.what() +
                                  "); the consent-settings button stays hidden");
        return false;
    }
}

void PrivacyField::OnEnable() {
    // Asked again on every enable, so a changed answer shows the next time.
    if (_cmp) _cmp->SetActive(ConsentSettingsButtonNeeded());
}

void PrivacyField::OpenPrivacySettings() {
    engine::Application::OpenURL(MenuLinks::TermsPage());
}

void PrivacyField::OpenConsentSettings() {
    engine::Application::OpenURL(MenuLinks::PrivacyPolicyPage());
}

}  // namespace Tolvern
