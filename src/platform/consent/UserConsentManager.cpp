/*
 * Keeps the player's consent answer in the preferences and decides whether the consent-platform
 * button is offered. The first Instance() call loads the settings and builds the manager, whose
 * constructor reads the stored keys once; later button checks combine that snapshot with the
 * settings and the clock.
 */
#include "platform/consent/UserConsentManager.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace {
std::string Prefixed(std::string_view text) { return std::string(UserConsentManager::kLogPrefix) + std::string(text); }
}  // namespace

UserConsentManager& UserConsentManager::Instance() {
    if (!_instance) {
        engine::Debug::Log(Prefixed("CMP flow is enabled in settings."));
        std::optional<UserConsentSettings> settings = UserConsentSettings::Load();
        // Throwing before _instance is assigned leaves it empty, which is what lets a later call
        // load again.
        if (!settings)
            throw engine::InvalidOperationException(
                Prefixed("Can't find User Consent Settings under Resources folder!"));
        _instance.reset(new UserConsentManager(std::move(*settings)));
    }
    return *_instance;
}

// Members are initialised in the order they are declared, so the probe's URL is copied before the
// settings are moved from. Declaring _userConsentSettings first would hand the probe a moved-from
// string.
UserConsentManager::UserConsentManager(UserConsentSettings settings)
    : _networkStatusProvider(settings.probeUrl), _userConsentSettings(std::move(settings)) {
    // Has to come before _cmpWas is read: with the platform off and "cmpwas" stored, the key is
    // deleted here, _cmpWas becomes false and the button stays hidden.
    if (!IsCMPEnabled()) engine::PlayerPrefs::DeleteKey(PlayerPrefsCmpWasKey);
    // Tests that the key exists, not its value, so a withdrawn consent (-1) also counts as an
    // answer.
    const bool answered = engine::PlayerPrefs::HasKey(PlayerPrefsConsentKey);
    _noAnsweredBefore = !answered;
    _cmpWas = engine::PlayerPrefs::HasKey(PlayerPrefsCmpWasKey);
    const char* received = answered ? "True" : "False";
    if (release)
        engine::Debug::Log(Prefixed(engine::Format("{0}.{1} version initialized!\nGDPR answer was received: {2}.",
                                                   kVersionMajor, kVersionMinor, received)));
    else
        engine::Debug::Log(
            Prefixed(engine::Format("{0}.{1}rc{2} version initialized!\nGDPR answer was received: {3}.",
                                    kVersionMajor, kVersionMinor, kVersionBuild, received)));
}

void UserConsentManager::HandleGdpr(std::function<void()>) {}

bool UserConsentManager::NeedShowCMPButton() { return _cmpWas || IsCMPEnabled(); }

bool UserConsentManager::IsCMPEnabled() {
    const bool ignoreDate = _userConsentSettings.IgnoreCmpDate();
    if (ignoreDate) engine::Debug::Log(Prefixed("Settings: CMP date is ignored!"));
    if (!_userConsentSettings.CmpEnabled()) return false;
    // The switch was checked first, so ignoring the date cannot turn on a platform that is off.
    if (ignoreDate) return true;
    return engine::DateTime::Now() >= _userConsentSettings.CMPDate();
}

bool UserConsentManager::NeedShowCmp() {
    IsCMPEnabled();
    return false;
}

void UserConsentManager::ShowCMPFromSettings(std::function<void(bool)> wasShownSuccessfullyCallback) {
    if (!IsCMPEnabled()) return;
    if (wasShownSuccessfullyCallback) wasShownSuccessfullyCallback(false);
}

void UserConsentManager::SetConsent() {
    engine::PlayerPrefs::SetInt(PlayerPrefsConsentKey, 1);
    engine::PlayerPrefs::Save();
    _hasUserConsent = true;
}

void UserConsentManager::RemoveGDPRConsent() {
    engine::PlayerPrefs::SetInt(PlayerPrefsConsentKey, -1);
    engine::PlayerPrefs::Save();
    _hasUserConsent = false;
}

void UserConsentManager::HasInternet(std::function<void(bool)> onDone) {
    _networkStatusProvider.CheckConnection([onDone = std::move(onDone)](InternetConnectionStatus status) {
        if (onDone) onDone(status == InternetConnectionStatus::Connected);
    });
}
