#pragma once
// The parameters every remote-configuration request starts from: who is asking (application,
// version, platform, device), the SDK version, and per request a new "hash" and the local
// "time" it was built at. The cohort the service placed the device in is kept here too; once
// the cohort store exists the device is in the "control" cohort for good and every request says
// so.
//
// What goes out about the device: "device_id" (Android: the secure setting "android_id"; iOS:
// the first 16 characters of the device identifier; elsewhere the fixed "6900000000000000"),
// "device" (the model name) and "group" (the id as a base-16 number, modulo 100).
#include <optional>
#include <random>
#include <string>

#include "platform/remote/ATValue.h"

namespace AT {

struct ATInfo {
    std::string Cohort;
    std::string Group;
    std::string DeviceID;
};

class BaseParams {
public:
    BaseParams() = delete;
    static constexpr const char* SdkVersion = "1.2.1";

    // A copy of the base map with a new "hash" and "time".
    static ATMap GetParams();
    // Adds the pair to the base map when its key is absent.
    static void AddParam(const std::string& key, ATValue value);
    // Throws "AT error!!! Cohort is empty. Wait for Sdk initialization " while none is known.
    static const std::string& Cohort();
    // An empty text is ignored.
    static void SetCohort(const std::string& cohort);
    static ATInfo GetInfo();
    // The control cohort: marks the queued requests, writes the cohort store once and adds
    // "cohort" to the base map.
    static void SetControlCohort();

    static std::string GetVersion();
    static std::string GetSource() { return "organic"; }
    static std::string GetPlatform();
    static std::string GetDeviceId();
    static std::string GetDeviceModel();
    static int GetGroupByDeviceId(const std::string& id);
    static std::string GetCurrentTime();
    static std::string GetRandomHash();
    static void ResetStatics();

private:
    static void Initialize();
    static inline ATMap _data;
    static inline std::string _cohort;
    static inline std::optional<std::mt19937_64> _random;
};

}  // namespace AT
