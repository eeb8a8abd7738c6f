#pragma once
// The parameters every remote-configuration request starts from: who is asking (application
// version, platform, device), the SDK version, and per request a new "hash" and the local
// "time" it was built at. The cohort the service placed the device in is kept here too.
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
    // Throws "AT error!!! Cohort is empty. Wait for Sdk initialization " while none is known.
    static const std::string& Cohort();
    // An empty text is ignored.
    static void SetCohort(const std::string& cohort);
    static ATInfo GetInfo();

    static std::string GetRandomHash();
    static std::string GetDeviceId();
    static int GetGroupByDeviceId(const std::string& id);
    static void ResetStatics();

private:
    static void Initialize();
    static inline ATMap _data;
    static inline std::string _cohort;
};

}  // namespace AT
