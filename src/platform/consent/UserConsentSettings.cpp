#include "platform/consent/UserConsentSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"

std::optional<UserConsentSettings> UserConsentSettings::Load() {
    try {
        const auto json = nlohmann::json::parse(
            engine::Resources::ReadAllText(std::string("platform/") + GDPRSettingsFileName + ".json"));
        if (!json.is_object()) return std::nullopt;
        UserConsentSettings s;
        s.isCmpEnabled = json.value("isCmpEnabled", s.isCmpEnabled);
        s.ignoreCMPDate = json.value("ignoreCMPDate", s.ignoreCMPDate);
        s.termsLink = json.value("termsLink", s.termsLink);
        s.privacyLink = json.value("privacyLink", s.privacyLink);
        s.companyName = json.value("companyName", s.companyName);
        s.companyLogo = json.value("companyLogo", s.companyLogo);
        s.secondLogo = json.value("secondLogo", s.secondLogo);
        s.popupPrefab = json.value("popupPrefab", s.popupPrefab);
        s.cmpDay = json.value("cmpDay", s.cmpDay);
        s.cmpMonth = json.value("cmpMonth", s.cmpMonth);
        s.cmpYear = json.value("cmpYear", s.cmpYear);
        s.probeUrl = json.value("probeUrl", s.probeUrl);
        return s;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool UserConsentSettings::IgnoreCmpDate() const { return ignoreCMPDate || engine::Application::isDebugBuild; }

engine::DateTime UserConsentSettings::CMPDate() const {
    try {
        return engine::DateTime(cmpYear, cmpMonth, cmpDay);
    } catch (const std::exception&) {
        return engine::DateTime::MinValue();
    }
}
