/*
 * Gives each of the SDK's stores its path and leaves reading and writing to CryptData. The Exist
 * methods load the whole store, so a file that is present but unreadable counts as absent.
 */
#include "platform/remote/AutoTavrSave.h"

#include "engine/storage/Application.h"
#include "platform/remote/CryptData.h"

namespace AT {

namespace {
// Has to equal the version CryptData::Deserialize accepts; with another value the stores would be
// written but read as absent.
constexpr uint8_t kFormat = 1;
}

std::filesystem::path AutoTavrSave::PathOf(const char* file) {
    return std::filesystem::path(engine::Application::persistentDataPath()) / file;
}

void AutoTavrSave::Initialize() { SaveVersion(); }

void AutoTavrSave::SaveVersion() {
    CryptData::Save({{"Version", std::string(kSdkVersion)}}, PathOf(kVersionFile), kFormat, 512);
}

void AutoTavrSave::SaveVars(const ATMap& vars) { CryptData::Save(vars, PathOf(kVarsFile), kFormat); }
void AutoTavrSave::SaveCohort(const ATMap& cohort) { CryptData::Save(cohort, PathOf(kCohortFile), kFormat); }
void AutoTavrSave::SaveFirstStart() {
    // This class has no loader for the flag: the presence of the store, tested by ExistFirstStart,
    // is the mark.
    CryptData::Save({{"FirstStart", false}}, PathOf(kFirstStartFile), kFormat, 512);
}

std::optional<ATMap> AutoTavrSave::LoadVars() { return CryptData::Load(PathOf(kVarsFile)); }
std::optional<ATMap> AutoTavrSave::LoadCohort() { return CryptData::Load(PathOf(kCohortFile)); }

bool AutoTavrSave::ExistsVars() { return CryptData::ExistsSave(PathOf(kVarsFile)); }
bool AutoTavrSave::ExistsCohort() { return CryptData::ExistsSave(PathOf(kCohortFile)); }
bool AutoTavrSave::ExistFirstStart() { return CryptData::ExistsSave(PathOf(kFirstStartFile)); }
bool AutoTavrSave::ExistVersion() { return CryptData::ExistsSave(PathOf(kVersionFile)); }

void AutoTavrSave::ClearSave() {
    for (const char* file : {kVarsFile, kCohortFile, kFirstStartFile, kVersionFile})
        CryptData::ClearSave(PathOf(file));
}

}  // namespace AT
