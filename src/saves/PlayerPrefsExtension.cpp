#include "saves/PlayerPrefsExtension.h"

#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/AppConfig.h"
#include "saves/RemoteDataController.h"

namespace Tolvern::Saves {

using engine::PlayerPrefs;
using Ravlo::AppChannel;

namespace {
// The cloud copy when it is in use, else null.
CloudDataJson* Copy() {
    if (PlayerPrefsExtension::IsTestOrKov() || !RemoteDataController::IsRemoteDataSuccess) return nullptr;
    return RemoteDataController::CopyInUse();
}
// Journalled before the local store changes, so a run killed in between still has the key
// marked as newer than the archive.
void NoteWrite(const std::string& key) {
    if (!PlayerPrefsExtension::IsTestOrKov()) RemoteDataController::NoteWrite(key);
}
}  // namespace

bool PlayerPrefsExtension::IsTestOrKov() {
    AppChannel c = Ravlo::AppConfig::CHANNEL();
    return c == AppChannel::Test || c == AppChannel::Kov || c == AppChannel::IOS_Pemb_China;
}

bool PlayerPrefsExtension::HasKey(const std::string& key) {
    if (CloudDataJson* copy = Copy(); copy && copy->HasKey(key)) return true;
    return PlayerPrefs::HasKey(key);
}

// A key the copy does not hold in that type's map reads from the local store: progress kept
// only on the device (an older build, an empty archive) stays readable once the copy is in use.
int PlayerPrefsExtension::GetInt(const std::string& key, int defaultValue) {
    if (CloudDataJson* copy = Copy(); copy && copy->RemoteInitData.Find(key))
        return copy->GetIntData(key, defaultValue);
    return PlayerPrefs::GetInt(key, defaultValue);
}

std::string PlayerPrefsExtension::GetString(const std::string& key, const std::string& defaultValue) {
    if (CloudDataJson* copy = Copy(); copy && copy->RemoteStringData.Find(key))
        return copy->GetStringData(key, defaultValue);
    return PlayerPrefs::GetString(key, defaultValue);
}

float PlayerPrefsExtension::GetFloat(const std::string& key, float defaultValue) {
    if (CloudDataJson* copy = Copy(); copy && copy->RemoteFloatData.Find(key))
        return copy->GetFloatData(key, defaultValue);
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void PlayerPrefsExtension::SetInt(const std::string& key, int value) {
    NoteWrite(key);
    if (CloudDataJson* copy = Copy()) copy->SetIntData(key, value);
    PlayerPrefs::SetInt(key, value);
}

void PlayerPrefsExtension::SetString(const std::string& key, const std::string& value) {
    NoteWrite(key);
    if (CloudDataJson* copy = Copy()) copy->SetStringData(key, value);
    PlayerPrefs::SetString(key, value);
}

void PlayerPrefsExtension::SetFloat(const std::string& key, float value) {
    NoteWrite(key);
    if (CloudDataJson* copy = Copy()) copy->SetFloatData(key, value);
    PlayerPrefs::SetFloat(key, value);
}

void PlayerPrefsExtension::DeleteKey(const std::string& key) {
    NoteWrite(key);
    if (CloudDataJson* copy = Copy()) copy->DeleteKey(key);
    PlayerPrefs::DeleteKey(key);
}

void PlayerPrefsExtension::DeleteAll() {
    if (CloudDataJson* copy = Copy()) copy->DeleteAll();
    PlayerPrefs::DeleteAll();
    if (!IsTestOrKov()) RemoteDataController::NoteDeleteAll();
}

}  // namespace Tolvern::Saves
