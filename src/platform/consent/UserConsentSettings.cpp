/*
 * Reads the consent settings from their JSON asset and turns the stored day, month and year into a
 * date. Load either returns a filled object or logs the reason and returns nothing, so its caller
 * has one failure case to handle and no exception from the parser.
 */
#include "platform/consent/UserConsentSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"

std::optional<UserConsentSettings> UserConsentSettings::Load() {
    try {
        const auto json = nlohmann::json::parse(
            engine::Resources::ReadAllText(std::string("platform/") + GDPRSettingsFileName + ".json"));
        // Checked before the members are read, since value() on an array or a number would throw a
        // type_error and be logged as a member of the wrong kind.
        if (!json.is_object()) {
            engine::Debug::LogError(std::string("Consent settings platform/") + GDPRSettingsFileName +
                                    ".json: not a JSON object");
            return std::nullopt;
        }
        UserConsentSettings s;
        // Passing the field's own value as the fallback keeps its default when the key is absent;
        // a key of the wrong type throws and rejects the whole asset.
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
    } catch (const std::exception& e) {
        // Missing, not JSON, or a member of the wrong kind: said in our words, then refused.
        const bool kind = dynamic_cast<const nlohmann::json::type_error*>(&e) != nullptr;
        engine::Debug::LogError(std::string("Consent settings platform/") + GDPRSettingsFileName + ".json: " +
                                (kind ? "a member has the wrong kind" : "missing, unreadable or not JSON"));
        return std::nullopt;
    }
}

bool UserConsentSettings::IgnoreCmpDate() const { return ignoreCMPDate || engine::Application::isDebugBuild; }

engine::DateTime UserConsentSettings::CMPDate() const {
    try {
        return engine::DateTime(cmpYear, cmpMonth, cmpDay);
    } catch (const std::exception&) {
        // For 31 February the date cannot be built; the minimum value lies before the present, so
        // the date check in IsCMPEnabled passes.
        return engine::DateTime::MinValue();
    }
}
