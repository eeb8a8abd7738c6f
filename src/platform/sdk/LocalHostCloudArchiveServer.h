#pragma once
// The cloud archive emulated on the device, for channels whose SDK has no archive of its
// own. Items live in the preferences store under one key; every write is saved at once, so
// the component has no per-frame work. Answers are synchronous, inside the call.
//
// A single component on its own object, made on first use and kept across scene loads.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "platform/sdk/CloudArchiveRecords.h"
#include "platform/sdk/LocalHostCloudArchive.h"

namespace Ravlo {

class LocalHostCloudArchiveServer : public engine::MonoBehaviour {
public:
    static constexpr const char* KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
        "RAVLO_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";

    static constexpr const char* kObjectName = "本地云存档模拟";

    // The single instance; made, with its object, when there is none (or it was destroyed).
    static LocalHostCloudArchiveServer& Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // Destroys the single instance and its object at once (tests; a restart of the program).
    static void DestroyInstance();

    LocalHostCloudArchive Cloud;
    LocalHostCloudArchive Cache;
    float AutoSyncTime = 30.0f;
    bool IsRunning = false;
    bool Modify = false;
    float CurrentTime = 0.0f;

    void StartServer(int autoSyncTime);
    void SetData(const std::string& key, int64_t version, const std::string& content);
    void GetData(const std::string& key, const std::function<void(const CloudArchiveGetDateResult&)>& success,
                 const std::function<void(const std::string&)>& fail);
    void GetKeys(const std::function<void(const CloudArchiveGetKeysResult&)>& success,
                 const std::function<void(const std::string&)>& fail);
    void UploadSync();
    void TryAutoUploadSync();
    void SaveCloudToPlayerPrefs();
    static void CopyData(const LocalHostCloudArchive* from, LocalHostCloudArchive* to);

private:
    static inline engine::Handle<LocalHostCloudArchiveServer> _instance;
};

}  // namespace Ravlo
