#pragma once
// The consent module: whether the settings menu offers the consent-platform button, and the
// player's answer to the terms of use and privacy policy, kept in the preferences store:
//
//   "cons"    1 accepted, -1 withdrawn; absent: never answered
//   "cmpwas"  present: the consent platform was shown before (deleted at start while the
//             platform is off)
//
// The manager is made on its first use (the settings menu's privacy panel) and reads the
// preferences then; it lives until the game's reset. Every line it logs starts with
// "[Velkra User Consent Manager] ".
#include <functional>
#include <memory>
#include <string>

#include "platform/consent/NetworkStatusProvider.h"
#include "platform/consent/UserConsentSettings.h"

class UserConsentManager {
public:
    static constexpr const char* PlayerPrefsConsentKey = "cons";
    static constexpr const char* PlayerPrefsCmpWasKey = "cmpwas";
    static constexpr const char* GDPRSettingsFileName = "UserConsentSettings";
    static constexpr const char* GDPRLocalizationFileName = "UserConsentLocalization";
    static constexpr const char* kLogPrefix = "[Velkra User Consent Manager] ";
    static constexpr int kVersionMajor = 4, kVersionMinor = 1, kVersionBuild = 3;
    static constexpr bool release = true;

    // The single manager, made at the first call. Without its settings asset the call throws
    // "[Velkra User Consent Manager] Can't find User Consent Settings under Resources folder!"
    // and the next call tries again.
    static UserConsentManager& Instance();
    static bool HasInstance() { return _instance != nullptr; }
    static void ResetStatics() { _instance.reset(); }

    bool HasUserConsent() const { return _hasUserConsent; }
    // The start-up entry: nothing is asked at first launch, and the callback is not called.
    void HandleGdpr(std::function<void()> onConfirmed);
    // The consent platform was shown before, or else it is on now.
    bool NeedShowCMPButton();
    // There is no consent-platform screen: with the platform on, the caller is told it was not
    // shown (false), once; with it off nothing happens.
    void ShowCMPFromSettings(std::function<void(bool)> wasShownSuccessfullyCallback);
    void SetConsent();
    void RemoveGDPRConsent();

    // Off when the settings say so; on when the date is ignored; else on from the first moment
    // of the platform's date, local time.
    bool IsCMPEnabled();
    bool NeedShowCmp();
    bool CMPStatusIsRequired() const { return false; }
    // Probes the connection and answers whether it is up.
    void HasInternet(std::function<void(bool)> onDone);

    const UserConsentSettings& Settings() const { return _userConsentSettings; }
    bool NoAnsweredBefore() const { return _noAnsweredBefore; }

private:
    explicit UserConsentManager(UserConsentSettings settings);

    static inline std::unique_ptr<UserConsentManager> _instance;
    NetworkStatusProvider _networkStatusProvider;
    bool _hasUserConsent = false;
    bool _noAnsweredBefore = false;
    bool _cmpWas = false;
    UserConsentSettings _userConsentSettings;
};
