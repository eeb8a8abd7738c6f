#pragma once
// The remote-configuration SDK's four stores in the persistent data folder: the variables of
// the last reply ("ATVars"), the control-cohort mark ("ATData"), the first-start marker
// ("ATFirstStartCheck") and the SDK version mark ("ATVersionHandler").
#include <filesystem>
#include <optional>

#include "platform/remote/ATValue.h"

namespace AT {

class AutoTavrSave {
public:
    AutoTavrSave() = delete;

    static constexpr const char* kVarsFile = "ATVars";
    static constexpr const char* kCohortFile = "ATData";
    static constexpr const char* kFirstStartFile = "ATFirstStartCheck";
    static constexpr const char* kVersionFile = "ATVersionHandler";
    static constexpr const char* kSdkVersion = "1.2.1";

    // Both write the version store.
    static void Initialize();
    static void SaveVersion();

    static void SaveVars(const ATMap& vars);
    static void SaveCohort(const ATMap& cohort);
    static void SaveFirstStart();

    static std::optional<ATMap> LoadVars();
    static std::optional<ATMap> LoadCohort();

    static bool ExistsVars();
    static bool ExistsCohort();
    static bool ExistFirstStart();
    static bool ExistVersion();

    // Deletes the variables, cohort, first-start and version stores, in that order.
    static void ClearSave();

    static std::filesystem::path PathOf(const char* file);
};

}  // namespace AT
