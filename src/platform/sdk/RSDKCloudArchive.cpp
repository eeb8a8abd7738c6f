/*
 * Keeps one user's archive of key, version and content items in memory and in the preferences
 * store, and compares it with the server's copy before it serves requests. Reads, writes and
 * uploads pass through Enqueue as tasks that take a success flag; the first one on an undecided
 * client starts the GET, and its outcome sets _comparisonStatus and lets RunQueue release the
 * waiting tasks. After a success, later tasks run inside the call that makes them. A write stores
 * the document and raises _modifyFlag, which the routine started by Initialize turns into an
 * upload. Initialize comes first, since it sets the user, the clock and the network operations.
 */
#include "platform/sdk/RSDKCloudArchive.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"

namespace Ravlo {

namespace {

using ojson = nlohmann::ordered_json;

// Real time since start-up, untouched by the time scale.
double SecondsSinceStartup() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

void Write(const std::string& line) {
    engine::Debug::Log(line);
}

// A 64-bit integer member: absent or null gives the default; an integral number in range is
// taken (also when written as 5.0); anything else refuses the document.
int64_t LongMember(const ojson& obj, const char* name, int64_t fallback) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return fallback;
    // The library counts unsigned numbers as integers too, so this test has to come first:
    // 9223372036854775808 is parsed as unsigned, is one above the int64 maximum and is refused
    // here, while a plain get<int64_t> would convert it without a range check.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw std::runtime_error(std::string(name) + " is out of range");
        return static_cast<int64_t>(it->get<uint64_t>());
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        double d = it->get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
    }
    throw std::runtime_error(std::string(name) + " is not an integer");
}

}  // namespace

// The ordered JSON type keeps members in the order they are assigned, so WriteTime is written
// before Items. The same text serves the preferences store and the upload, and FromJson reads it
// back.
std::string RSDKCloudArchive::ToJson(const CloudArchiveData& data) {
    ojson items = ojson::array();
    for (const auto& i : data.Items) {
        ojson item;
        item["key"] = i.key;
        item["version"] = i.version;
        item["content"] = i.content;
        items.push_back(std::move(item));
    }
    ojson doc;
    doc["WriteTime"] = data.WriteTime;
    doc["Items"] = std::move(items);
    // Bytes that are not valid UTF-8 are written as the replacement character. The library's
    // default handler would throw instead, and StoreLocal would then fail halfway through a write.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// All or nothing: one bad item rejects the whole document. Missing members take defaults, so
// {"Items":null} gives WriteTime -1 and no items, but a "key" or "content" that is present and not
// text makes value() throw.
RSDKCloudArchive::CloudArchiveData RSDKCloudArchive::FromJson(const std::string& text) {
    auto doc = ojson::parse(text);
    if (!doc.is_object()) throw std::runtime_error("archive is not an object");
    CloudArchiveData data;
    data.WriteTime = LongMember(doc, "WriteTime", -1);
    auto items = doc.find("Items");
    if (items != doc.end() && !items->is_null()) {
        if (!items->is_array()) throw std::runtime_error("Items is not an array");
        for (const auto& i : *items) {
            if (!i.is_object()) throw std::runtime_error("an item is not an object");
            data.Items.push_back({i.value("key", std::string()), LongMember(i, "version", 0),
                                  i.value("content", std::string())});
        }
    }
    return data;
}

RSDKCloudArchive* RSDKCloudArchive::CreateInstance(bool neverDestroy) {
    auto* go = engine::GameObject::Create("RSDKCloudArchive");
    if (neverDestroy) engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<RSDKCloudArchive>();
}

// A missing "succeed" or "hasArchive" counts as false. One that is not a flag, or a missing
// "data", throws into the outer catch and makes the reply Unreadable.
RSDKCloudArchive::FetchReply RSDKCloudArchive::ReadFetchReply(const std::string& body) {
    FetchReply reply;
    try {
        auto doc = ojson::parse(body);
        if (!doc.is_object()) throw std::runtime_error("the reply is not an object");
        if (!doc.value("succeed", false)) {
            reply.kind = FetchReply::Kind::Refused;
            return reply;
        }
        const auto& data = doc.at("data");
        if (!data.is_object()) throw std::runtime_error("data is not an object");
        if (!data.value("hasArchive", false)) {
            reply.kind = FetchReply::Kind::NoArchive;
            return reply;
        }
        reply.kind = FetchReply::Kind::Archive;
        // A separate try, so that an archive text that does not read is told apart from a reply
        // that does not read: the kind stays Archive, and the empty copy's WriteTime of -1 does
        // not beat a local copy at -1 or later.
        try {
            reply.archive = FromJson(data.at("archive").get<std::string>());
        } catch (const std::exception&) {
            reply.archive = CloudArchiveData();
        }
    } catch (const std::exception& e) {
        // Drops whatever was filled in before the throw, which also puts the kind back to its
        // default, Unreadable.
        reply = FetchReply();
        reply.error = e.what();
    }
    return reply;
}

int64_t RSDKCloudArchive::CurrentArchiveTime() const {
    return static_cast<int64_t>((_offsetTime + SecondsSinceStartup()) * 1000.0);
}

void RSDKCloudArchive::Initialize(const std::string& userId, int64_t timeStamp, int64_t serviceArchiveVersion,
                                  ApiGetDelegate apiGet, ApiPostDelegate apiPost,
                                  std::function<void()> syncBegin, std::function<void()> syncEnd,
                                  const std::string& hostUrl) {
    if (!hostUrl.empty()) _hostUrl = hostUrl;
    _syncBeginDelegate = std::move(syncBegin);
    _syncEndDelegate = std::move(syncEnd);
    _userId = userId;
    // Ties the caller's clock, in milliseconds, to the engine's, in seconds. With timeStamp
    // 1000000 at 20 s after start-up the offset is 980, and 5 s later CurrentArchiveTime gives
    // (980 + 25) * 1000 = 1005000.
    _offsetTime = static_cast<double>(timeStamp) / 1000.0 - SecondsSinceStartup();
    _apiGetDelegate = std::move(apiGet);
    _apiPostDelegate = std::move(apiPost);

    ArchiveData = CloudArchiveData();
    // The key contains _userId, so the user has to be set before this read; otherwise another
    // user's entry would be looked up.
    std::string stored = engine::PlayerPrefs::GetString(PlayerPrefKey(), "");
    if (!stored.empty()) {
        try {
            ArchiveData = FromJson(stored);
            Write("[RSDKCloudArchive] 解析存档到 CloudArchiveData 成功");
        } catch (const std::exception& e) {
            ArchiveData = CloudArchiveData();
            Write(std::string("[RSDKCloudArchive] 解析存档到 CloudArchiveData 失败，创建新档  error：") +
                  e.what());
        }
    }
    // Equal counts as up to date: a stored 70 against a server version of 70 needs no fetch. With
    // nothing stored, WriteTime is -1, so a server version of 50 leaves the comparison to the
    // first request.
    if (ArchiveData.WriteTime >= serviceArchiveVersion) {
        Write("[RSDKCloudArchive] 跳过存档比对 本地版本：" + std::to_string(ArchiveData.WriteTime) +
              " > 服务器版本:" + std::to_string(serviceArchiveVersion) + "...");
        _comparisonStatus = ComparisonStatus::Success;
    }
    // Calling Initialize again replaces the running routine, so two upload loops never tick side
    // by side.
    if (_autoUpload) StopCoroutine(_autoUpload);
    _autoUpload = StartCoroutine(AutoUpload());
}

engine::IEnumerator RSDKCloudArchive::AutoUpload() {
    while (true) {
        co_yield engine::WaitForSeconds(AUTO_UPLOAD_DELAY);
        // The status test keeps this routine from starting a fetch by itself. The flag is cleared
        // before the upload because a failed POST raises it again, possibly before UploadSync
        // returns; clearing it afterwards would lose that retry.
        if (_comparisonStatus == ComparisonStatus::Success && _modifyFlag) {
            _modifyFlag = false;
            UploadSync();
        }
    }
}

void RSDKCloudArchive::Enqueue(ArchiveComparisonCompleteTaskDelegate task) {
    _comparisonCompleteTaskQueue.push_back(std::move(task));
    switch (_comparisonStatus) {
        case ComparisonStatus::Success:
            RunQueue(true, "");
            break;
        case ComparisonStatus::InComparison:
            break;
        case ComparisonStatus::None: {
            // Set before anything else is queued or sent: QueueSet below calls back into Enqueue,
            // which then only appends instead of starting a second fetch, and a GET that answers
            // at once finds the right state.
            _comparisonStatus = ComparisonStatus::InComparison;
            // Writes deferred by an earlier failed comparison go first, in their order.
            auto latest = std::move(_comparisonCompleteTaskQueue.back());
            _comparisonCompleteTaskQueue.pop_back();
            std::vector<ArchiveDataItem> deferred;
            deferred.swap(_deferredSets);
            for (auto& item : deferred) QueueSet(std::move(item));  // waits: InComparison
            _comparisonCompleteTaskQueue.push_back(std::move(latest));
            Write("[RSDKCloudArchive] 拉取云存档...");
            if (!_apiGetDelegate) {
                OnFetchFailed("no GET operation");
                break;
            }
            // The reply can outlive the component, so the callbacks hold a handle and check it
            // instead of capturing this.
            engine::Handle<RSDKCloudArchive> self(this);
            _apiGetDelegate(
                API_URL_GET_GAME_ARCHIVE(),
                [self](const HttpGetSuccessResult& r) {
                    if (auto* me = self.Get()) me->OnFetchReply(r);
                },
                [self](const std::string& err) {
                    if (auto* me = self.Get()) me->OnFetchFailed("获取云存档失败 " + err + " ");
                });
            break;
        }
    }
}

void RSDKCloudArchive::RunQueue(bool success, const std::string& err) {
    std::deque<ArchiveComparisonCompleteTaskDelegate> tasks;
    // The queue is emptied before the first task runs. A callback may enqueue again, and that must
    // neither disturb this loop nor run a task twice.
    tasks.swap(_comparisonCompleteTaskQueue);
    for (auto& t : tasks) t(success, err);
}

void RSDKCloudArchive::OnFetchFailed(const std::string& reason) {
    // Nothing is known about the server's copy: the waiting requests fail, and the next
    // request starts a new fetch.
    _comparisonStatus = ComparisonStatus::None;
    // Runs after the status is back to None, so a failure callback that asks again starts a new
    // fetch rather than waiting on the one that has ended.
    RunQueue(false, reason);
}

void RSDKCloudArchive::OnFetchReply(const HttpGetSuccessResult& res) {
    // The reply carries the whole save (and the reply headers); the status and size suffice.
    Write("[RSDKCloudArchive] 拉取云存档 响应成功 res: StatusCode=" + std::to_string(res.StatusCode) +
          " size=" + std::to_string(res.Data.size()));
    if (res.StatusCode != 200) {
        std::string reason = "获取云存档失败 StatusCode=" + std::to_string(res.StatusCode) + " ";
        Write("[RSDKCloudArchive] " + reason);
        OnFetchFailed(reason);
        return;
    }
    FetchReply reply = ReadFetchReply(res.Data);
    switch (reply.kind) {
        case FetchReply::Kind::Refused:
            Write("[RSDKCloudArchive] 拉取云存档 失败 succeed=False");
            OnFetchFailed("拉取云存档 失败 succeed=False");
            return;
        case FetchReply::Kind::Unreadable:
            Write("[RSDKCloudArchive] 拉取云存档 解析数据失败！" + reply.error);
            OnFetchFailed("云存档解析数据失败");
            return;
        case FetchReply::Kind::NoArchive:
            // The server holds no archive: the local copy is all there is.
            break;
        case FetchReply::Kind::Archive:
            // Only a strictly newer server copy replaces the local one; on equal times the local
            // copy stays and nothing is stored.
            if (ArchiveData.WriteTime < reply.archive.WriteTime) {
                Write("[RSDKCloudArchive] 本地版本 " + std::to_string(ArchiveData.WriteTime) +
                      " < 云端版本:" + std::to_string(reply.archive.WriteTime) + "，采用云端版本");
                ArchiveData = std::move(reply.archive);
                StoreLocal();
            }
            break;
    }
    // Set before the queue runs, so a request made inside a callback is served at once, ahead of
    // the tasks still waiting.
    _comparisonStatus = ComparisonStatus::Success;
    RunQueue(true, "");
}

// Stamps every stored document with the present archive time, an adopted server copy included: one
// fetched with WriteTime 900 is stored with the current time, not 900.
void RSDKCloudArchive::StoreLocal() {
    ArchiveData.WriteTime = CurrentArchiveTime();
    engine::PlayerPrefs::SetString(PlayerPrefKey(), ToJson(ArchiveData));
    engine::PlayerPrefs::Save();
}

void RSDKCloudArchive::GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                               std::function<void(const std::string&)> fail) {
    Write("[RSDKCloudArchive] GetKeys...");
    Enqueue([this, success, fail](bool ok, const std::string& err) {
        if (!ok) {
            if (fail) fail(err);
            return;
        }
        Write("[RSDKCloudArchive] GetKeys 成功！");
        CloudArchiveGetKeysResult result;
        for (const auto& i : ArchiveData.Items) result.KeyVersion.emplace_back(i.key, i.version);
        if (success) success(result);
    });
}

void RSDKCloudArchive::GetData(const std::string& key,
                               std::function<void(const CloudArchiveGetDateResult&)> success,
                               std::function<void(const std::string&)> fail) {
    Enqueue([this, key, success, fail](bool ok, const std::string& err) {
        if (!ok) {
            if (fail) fail(err);
            return;
        }
        // An unknown key is not a failure: success receives version -1 and empty content.
        CloudArchiveGetDateResult result{key, -1, ""};
        for (const auto& i : ArchiveData.Items)
            if (i.key == key) {
                result = {i.key, i.version, i.content};
                break;
            }
        if (success) success(result);
    });
}

void RSDKCloudArchive::SetData(const std::string& key, int64_t version, const std::string& content) {
    Write("[RSDKCloudArchive] SetData key:" + key + " version:" + std::to_string(version) + " content:<" +
          std::to_string(content.size()) + " bytes>...");
    QueueSet(ArchiveDataItem{key, version, content});
}

void RSDKCloudArchive::QueueSet(ArchiveDataItem item) {
    Enqueue([this, item](bool ok, const std::string&) {
        if (!ok) {
            // Writing now would stamp the local copy as newer than a server copy never seen;
            // the write waits for the next comparison instead.
            _deferredSets.push_back(item);
            return;
        }
        Write("[RSDKCloudArchive] SetData 成功");
        bool found = false;
        // Overwriting in place keeps one item per written key and its position in the list; a new
        // key goes to the end.
        for (auto& i : ArchiveData.Items)
            if (i.key == item.key) {
                i.version = item.version;
                i.content = item.content;
                found = true;
                break;
            }
        if (!found) ArchiveData.Items.push_back(item);
        StoreLocal();
        _modifyFlag = true;
    });
}

// syncBegin is called before the comparison is known, syncEnd only after a POST answered with 200.
// _modifyFlag is not cleared here, so a change sent by an explicit call goes out again with the
// next automatic upload.
void RSDKCloudArchive::UploadSync() {
    if (_syncBeginDelegate) _syncBeginDelegate();
    Write("[RSDKCloudArchive] UploadSync...");
    Enqueue([this](bool ok, const std::string&) {
        if (!ok) {
            // Never upload over a server copy we could not compare with.
            _modifyFlag = true;
            return;
        }
        Write("[RSDKCloudArchive] UploadSync 成功!");
        ojson body;
        // The archive travels as JSON text inside the JSON body, not as a nested object, which is
        // the form ReadFetchReply expects back.
        body["archive"] = ToJson(ArchiveData);
        body["version"] = ArchiveData.WriteTime;
        if (!_apiPostDelegate) return;
        engine::Handle<RSDKCloudArchive> self(this);
        _apiPostDelegate(
            API_URL_SYNC_GAME_ARCHIVE(), body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            [self](const HttpPostSuccessResult& r) {
                auto* me = self.Get();
                if (!me) return;
                if (r.StateCode != 200) {
                    me->_modifyFlag = true;  // try again with the next automatic upload
                    return;
                }
                Write("[RSDKCloudArchive] 触发同步成功!");
                if (me->_syncEndDelegate) me->_syncEndDelegate();
            },
            [self](const std::string&) {
                if (auto* me = self.Get()) me->_modifyFlag = true;
            });
    });
}

}  // namespace Ravlo
