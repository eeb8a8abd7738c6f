/*
 * Builds the settings once from defaults, then the JSON resource, then the environment token, and
 * keeps the result for later calls.
 */
#include "platform/remote/ATSettingsSO.h"

#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

namespace AT {

ATSettingsSO& ATSettingsSO::Settings() {
    if (_settings) return *_settings;
    auto s = std::make_unique<ATSettingsSO>();
    try {
        const auto json = nlohmann::json::parse(engine::Resources::ReadAllText(kResource));
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        // An absent key keeps the default passed as second argument; a value of the wrong type
        // throws and lands in the catch below.
        s->_appName = json.value("appName", s->_appName);
        s->_url = json.value("url", s->_url);
        s->_sessionTimeout = json.value("sessionTimeout", s->_sessionTimeout);
        s->_fpsCounting = json.value("fpsCounting", s->_fpsCounting);
        s->_enableInEditor = json.value("enableInEditor", s->_enableInEditor);
        s->_debugMode = json.value("debugMode", s->_debugMode);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AT error!!! The settings resource ") + kResource +
                                " cannot be read: " + e.what());
        // Starts afresh, so a resource that fails halfway does not leave some fields read and
        // others default.
        s = std::make_unique<ATSettingsSO>();
    }
    if (const char* token = std::getenv(kTokenVariable)) s->_apiToken = token;
    _settings = std::move(s);
    return *_settings;
}

}  // namespace AT
