#pragma once
// The client side of the publisher's cloud archive, for channels whose SDK has one. The whole
// archive of one user is kept as a JSON document in the preferences store; the server's copy is
// fetched once to compare write times, and requests wait in a queue until that comparison has
// an outcome. The network is reached only through the GET and POST handed in by the owner,
// which also decides how the server knows the user (and keeps any token to itself).
//
// A fetch that fails (no reply, a status other than 200, a refusal, an unreadable reply) is
// reported to the waiting requests as a failure, and the next request tries the fetch again:
// treating it as success would let an empty local copy replace the user's archive on upload.
// A server that holds no archive is a success. An upload that is not accepted stays pending
// for the next automatic upload.
//
// A component on its own object "RSDKCloudArchive". The automatic upload is a frame routine
// in scaled time, so it rests while the time scale is 0 and ends with the component; replies
// that arrive after the component is gone are dropped.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "platform/sdk/CloudArchiveRecords.h"
#include "platform/sdk/HttpGetSuccessResult.h"

namespace Ravlo {

class RSDKCloudArchive : public engine::MonoBehaviour {
public:
    using ApiGetDelegate =
        std::function<void(const std::string& url, std::function<void(const HttpGetSuccessResult&)>,
                           std::function<void(const std::string&)>)>;
    using ApiPostDelegate = std::function<void(const std::string& url, const std::string& body,
                                               std::function<void(const HttpPostSuccessResult&)>,
                                               std::function<void(const std::string&)>)>;
    using ArchiveComparisonCompleteTaskDelegate = std::function<void(bool success, const std::string& err)>;
    enum class ComparisonStatus { None = 0, InComparison = 1, Success = 2 };

    struct ArchiveDataItem {
        std::string key;
        int64_t version = 0;
        std::string content;
    };
    struct CloudArchiveData {
        int64_t WriteTime = -1;
        std::vector<ArchiveDataItem> Items;
    };

    static constexpr float AUTO_UPLOAD_DELAY = 30.0f;
    static constexpr const char* PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX =
        "RSDK_PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE";
    static inline std::string DefaultHostUrl = "https://minigame-sdk.example.invalid";

    // What a fetch reply says about the server's copy.
    struct FetchReply {
        enum class Kind { Archive, NoArchive, Refused, Unreadable };
        Kind kind = Kind::Unreadable;
        CloudArchiveData archive;  // Archive: the server's copy (empty when its text is unreadable)
        std::string error;         // Unreadable: why
    };
    // Reads the body of a fetch reply; never throws.
    static FetchReply ReadFetchReply(const std::string& body);

    // A new object "RSDKCloudArchive" with the component; kept across scene loads on request.
    static RSDKCloudArchive* CreateInstance(bool neverDestroy);

    void Initialize(const std::string& userId, int64_t timeStamp, int64_t serviceArchiveVersion,
                    ApiGetDelegate apiGet, ApiPostDelegate apiPost, std::function<void()> syncBegin,
                    std::function<void()> syncEnd, const std::string& hostUrl);

    void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                 std::function<void(const std::string&)> fail);
    void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                 std::function<void(const std::string&)> fail);
    void SetData(const std::string& key, int64_t version, const std::string& content);
    void UploadSync();

    std::string PlayerPrefKey() const {
        return std::string(PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_" + _userId;
    }
    std::string API_URL_GET_GAME_ARCHIVE() const { return _hostUrl + "/api/game_user/get_game_archive"; }
    std::string API_URL_SYNC_GAME_ARCHIVE() const { return _hostUrl + "/api/game_user/sync_game_archive"; }
    ComparisonStatus Status() const { return _comparisonStatus; }
    const CloudArchiveData& Archive() const { return ArchiveData; }

    static std::string ToJson(const CloudArchiveData& data);
    // Throws on text that is not a CloudArchiveData document.
    static CloudArchiveData FromJson(const std::string& text);

private:
    int64_t CurrentArchiveTime() const;
    void Enqueue(ArchiveComparisonCompleteTaskDelegate task);
    void RunQueue(bool success, const std::string& err);
    void OnFetchReply(const HttpGetSuccessResult& res);
    void OnFetchFailed(const std::string& reason);
    void StoreLocal();
    void QueueSet(ArchiveDataItem item);
    engine::IEnumerator AutoUpload();

    std::string _hostUrl = DefaultHostUrl;
    std::string _userId;
    CloudArchiveData ArchiveData;
    double _offsetTime = 0;
    ApiGetDelegate _apiGetDelegate;
    ApiPostDelegate _apiPostDelegate;
    std::deque<ArchiveComparisonCompleteTaskDelegate> _comparisonCompleteTaskQueue;
    ComparisonStatus _comparisonStatus = ComparisonStatus::None;
    bool _modifyFlag = false;
    std::function<void()> _syncBeginDelegate, _syncEndDelegate;
    engine::Coroutine _autoUpload;
    std::vector<ArchiveDataItem> _deferredSets;  // writes that met a failed comparison
};

}  // namespace Ravlo
