#pragma once
// The remote-configuration SDK's settings: the application's name, the API token, the service
// endpoint, the session time-out and three switches. Loaded once, on first use, from the data
// resource "platform/Settings.json"; the properties read and write the loaded settings.
//
// The API token is not part of the resource nor of anything else in the repository: it comes
// from the environment variable TOLVERN_REMOTE_CONFIG_TOKEN (empty when unset) and is never
// logged, queued or shown. An empty endpoint (the resource's default) means no service: requests
// wait in their queue file and nothing leaves the machine.
#include <memory>
#include <string>

namespace AT {

class ATSettingsSO {
public:
    static constexpr const char* kResource = "platform/Settings.json";
    static constexpr const char* kTokenVariable = "TOLVERN_REMOTE_CONFIG_TOKEN";

    std::string _appName;
    std::string _apiToken;
    std::string _url;
    int _sessionTimeout = 60;  // seconds of game time
    bool _fpsCounting = false;
    bool _enableInEditor = false;
    bool _debugMode = false;

    // The loaded settings (loaded at the first call). A missing or malformed resource logs an
    // error once and gives the defaults above.
    static ATSettingsSO& Settings();

    static const std::string& AppName() { return Settings()._appName; }
    static const std::string& ApiToken() { return Settings()._apiToken; }
    static const std::string& URL() { return Settings()._url; }
    static int SessionTimeout() { return Settings()._sessionTimeout; }
    static bool FPSCounting() { return Settings()._fpsCounting; }
    static bool EnableInEditor() { return Settings()._enableInEditor; }
    static bool DebugMode() { return Settings()._debugMode; }

    static void SetAppName(std::string v) { Settings()._appName = std::move(v); }
    static void SetApiToken(std::string v) { Settings()._apiToken = std::move(v); }
    static void SetURL(std::string v) { Settings()._url = std::move(v); }
    static void SetSessionTimeout(int v) { Settings()._sessionTimeout = v; }
    static void SetFPSCounting(bool v) { Settings()._fpsCounting = v; }
    static void SetDebugMode(bool v) { Settings()._debugMode = v; }

    // Drops the loaded settings; the next use loads them again.
    static void ResetStatics() { _settings.reset(); }

private:
    static inline std::unique_ptr<ATSettingsSO> _settings;
};

}  // namespace AT
