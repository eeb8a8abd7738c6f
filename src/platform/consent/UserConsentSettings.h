#pragma once
// The consent module's settings asset (data/platform/UserConsentSettings.json): whether the
// consent platform is on and from which day, the policy links, the company's name and logos,
// the window template, and the page the connectivity probe asks.
#include <optional>
#include <string>

#include "engine/text/DateTime.h"

class UserConsentSettings {
public:
    static constexpr const char* GDPRSettingsFileName = "UserConsentSettings";
    static constexpr const char* GDPRSettingsDefaultsFileName = "UserConsentDefaultSettings";
    static constexpr const char* UserConsentCMPDefine = "CMP_FLOW";

    // The asset under platform/<name>.json in the data folder; none when it is missing or does
    // not read (the fields it lacks keep their defaults).
    static std::optional<UserConsentSettings> Load();

    bool isCmpEnabled = false;
    bool ignoreCMPDate = false;
    std::string termsLink;
    std::string privacyLink;
    std::string companyName;
    std::string companyLogo;  // sprite names; the second may be empty
    std::string secondLogo;
    std::string popupPrefab;  // window template
    int cmpDay = 1, cmpMonth = 1, cmpYear = 2000;
    std::string probeUrl;

    bool CmpEnabled() const { return isCmpEnabled; }
    // Also on in a development build.
    bool IgnoreCmpDate() const;
    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    const std::string& CompanyLogo() const { return companyLogo; }
    const std::string& SecondLogo() const { return secondLogo; }
    const std::string& PopupPrefab() const { return popupPrefab; }
    // A date outside the calendar reads as the earliest day, so the platform is not held back.
    engine::DateTime CMPDate() const;
    bool IsUnderAgeOfConsent() const { return false; }
};
