/*
 * Serves archive reads from memory and writes the whole archive back to the preferences store as
 * one JSON text. StartServer must run before the first SetData: it loads the stored items into
 * Cloud, and a save made without that load would replace them. Cache receives a copy of Cloud at
 * the start and is not updated by later writes.
 */
#include "platform/sdk/LocalHostCloudArchiveServer.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"

namespace Ravlo {

LocalHostCloudArchiveServer& LocalHostCloudArchiveServer::Instance() {
    // The handle tests false once its object is destroyed, so the next call builds a fresh
    // component, which has to be started again.
    if (!_instance) {
        auto* go = engine::GameObject::Create(kObjectName);
        _instance = go->AddComponent<LocalHostCloudArchiveServer>();
        engine::Object::DontDestroyOnLoad(go);
    }
    return *_instance;
}

void LocalHostCloudArchiveServer::DestroyInstance() {
    if (auto* s = _instance.Get()) engine::Object::DestroyImmediate(s->gameObject());
    _instance = nullptr;
}

void LocalHostCloudArchiveServer::StartServer(int autoSyncTime) {
    // An interval below 1 becomes 5 seconds, so 0 and -3 both give 5, while 30 stays 30.
    int interval = autoSyncTime < 1 ? 5 : autoSyncTime;
    Cloud = LocalHostCloudArchive();
    Cloud.FromJson(engine::PlayerPrefs::GetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, ""));
    Cache = LocalHostCloudArchive();
    CopyData(&Cloud, &Cache);
    AutoSyncTime = static_cast<float>(interval);
    IsRunning = true;
    Modify = false;
    CurrentTime = 0.0f;
}

// Saves before returning, so Modify is cleared and nothing is left for TryAutoUploadSync. The cost
// of a write grows with the whole archive, not just with this item.
void LocalHostCloudArchiveServer::SetData(const std::string& key, int64_t version,
                                          const std::string& content) {
    Cloud.Put(LocalHostCloudArchive::DataItem(key, version, content));
    Modify = false;
    SaveCloudToPlayerPrefs();
}

// An unknown key is not a failure: success gets the asked key with version 0 and empty content.
void LocalHostCloudArchiveServer::GetData(
    const std::string& key, const std::function<void(const CloudArchiveGetDateResult&)>& success,
    const std::function<void(const std::string&)>&) {
    if (!success) return;
    if (const auto* item = Cloud.Find(key))
        success(CloudArchiveGetDateResult{item->Key, item->Version, item->Content});
    else
        success(CloudArchiveGetDateResult{key, 0, ""});
}

// Lists keys with their versions in archive order, without content.
void LocalHostCloudArchiveServer::GetKeys(
    const std::function<void(const CloudArchiveGetKeysResult&)>& success,
    const std::function<void(const std::string&)>&) {
    if (!success) return;
    CloudArchiveGetKeysResult result;
    for (const auto& item : Cloud.Data()) result.KeyVersion.emplace_back(item.Key, item.Version);
    success(result);
}

void LocalHostCloudArchiveServer::UploadSync() {
    SaveCloudToPlayerPrefs();
    Modify = false;
}

void LocalHostCloudArchiveServer::TryAutoUploadSync() {
    if (!Modify) return;
    SaveCloudToPlayerPrefs();
    Modify = false;
}

void LocalHostCloudArchiveServer::SaveCloudToPlayerPrefs() {
    engine::PlayerPrefs::SetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, Cloud.ToJson());
    engine::PlayerPrefs::Save();
}

void LocalHostCloudArchiveServer::CopyData(const LocalHostCloudArchive* from, LocalHostCloudArchive* to) {
    if (from && to) *to = *from;
}

}  // namespace Ravlo
