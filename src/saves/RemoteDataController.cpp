#include "saves/RemoteDataController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "platform/sdk/LocalHostCloudArchiveServer.h"
#include "platform/sdk/RSDKCloudArchive.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern::Saves {

using engine::Debug;

namespace {
// The number a piece key carries: after removing every "DataKey", the decimal digits that end
// what is left ("OldDataKey3" is piece 3). False when there are none.
bool PieceNumber(const std::string& key, const std::string& prefix, long long* out) {
    std::string rest;
    for (size_t i = 0; i < key.size();) {
        if (key.compare(i, prefix.size(), prefix) == 0) {
            i += prefix.size();
        } else {
            rest += key[i++];
        }
    }
    size_t digits = rest.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(rest[digits - 1]))) --digits;
    if (digits == rest.size()) return false;
    auto r = std::from_chars(rest.data() + digits, rest.data() + rest.size(), *out);
    return r.ec == std::errc();
}

// Keys that other code keeps in the local store for this device alone, never through the
// preferences door: the journal of unsaved writes, the archives' own caches, the report of an
// interrupted match, and unreadable texts kept aside.
constexpr std::string_view kInterruptedMatch[] = {"HasOld",  "OldIndex", "OldCount", "OldLoop",  "OldName",
                                                  "OldTime", "OldKills", "OldDeath", "OldWeapon"};

bool DeviceOnlyKey(const std::string& key) {
    if (key == RemoteDataController::kPendingKey ||
        key == Ravlo::LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY ||
        key.starts_with(std::string(Ravlo::RSDKCloudArchive::PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_"))
        return true;
    for (std::string_view own : kInterruptedMatch)
        if (key == own) return true;
    // "<key>.damaged" and "<key>.damaged.N"
    size_t at = key.rfind(".damaged");
    if (at == std::string::npos) return false;
    std::string_view rest = std::string_view(key).substr(at + 8);
    if (rest.empty()) return true;
    return rest.size() > 1 && rest[0] == '.' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Copies one local value into the copy under its type; false for a key the store lacks.
bool CopyLocalValue(CloudDataJson& copy, const std::string& key) {
    switch (engine::PlayerPrefs::TypeOf(key)) {
        case engine::PlayerPrefs::ValueType::Int:
            copy.SetIntData(key, engine::PlayerPrefs::GetInt(key));
            return true;
        case engine::PlayerPrefs::ValueType::Float:
            copy.SetFloatData(key, engine::PlayerPrefs::GetFloat(key));
            return true;
        case engine::PlayerPrefs::ValueType::String:
            copy.SetStringData(key, engine::PlayerPrefs::GetString(key));
            return true;
        case engine::PlayerPrefs::ValueType::None:
            break;
    }
    return false;
}
}  // namespace

RemoteDataController* RemoteDataController::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<RemoteDataController>();
    return _instance.Get();
}

void RemoteDataController::ResetForTests() {
    _instance = nullptr;
    Version = 1;
    IsSuccess = false;
    IsRemoteDataSuccess = false;
    MaxTries = 3;
    RetryPauseSeconds = 2.0f;
    StartupTimeoutSeconds = 15.0f;
    ReloadPauseSeconds = 120.0f;
}

void RemoteDataController::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // Counted from the component's creation in the loader scene, so that a start-up whose load
    // is never asked for (the publisher login did not succeed) does not wait either.
    Invoke(
        "CloudLoadTimeout", [this] { OnStartupTimeout(); }, StartupTimeoutSeconds);
}

CloudDataJson* RemoteDataController::CopyInUse() {
    RemoteDataController* s = Instance();
    return s && s->_copyLoaded ? &s->RemoteContentJson : nullptr;
}

void RemoteDataController::NoteWrite(const std::string& key) {
    RemoteDataController* s = Instance();
    if (!s || !s->Journalling()) return;
    s->ReadJournal();
    if (s->_pendingWrites.insert(key).second) s->WriteJournal();
}

void RemoteDataController::NoteDeleteAll() {
    RemoteDataController* s = Instance();
    if (!s) return;
    s->ReadJournal();
    if (s->Journalling()) {
        s->_pendingWrites.clear();
        s->_pendingDeleteAll = true;
    }
    s->WriteJournal();  // the local store was just cleared, journal included
}

void RemoteDataController::ReadJournal() {
    if (_journalRead) return;
    _journalRead = true;
    std::string text = engine::PlayerPrefs::GetString(kPendingKey, "");
    if (text.empty()) return;
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        _pendingDeleteAll = doc.at("DeleteAll").get<bool>();
        for (const auto& key : doc.at("Keys")) _pendingWrites.insert(key.get<std::string>());
    } catch (const std::exception& e) {
        _pendingWrites.clear();
        _pendingDeleteAll = false;
        Debug::LogWarning(
            std::string("Cloud copy: the journal of unsaved writes is unreadable and is dropped (") +
            e.what() + ")");
    }
}

void RemoteDataController::WriteJournal() {
    if (_pendingWrites.empty() && !_pendingDeleteAll) {
        engine::PlayerPrefs::DeleteKey(kPendingKey);
        return;
    }
    nlohmann::json doc = {{"DeleteAll", _pendingDeleteAll}, {"Keys", _pendingWrites}};
    engine::PlayerPrefs::SetString(kPendingKey,
                                   doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// ---- loading
//
// Every archive answer is bound to the round (one load attempt) and, for pieces, the pass it
// belongs to; answers of an abandoned round are ignored. The answers hold the component by
// handle, so one that comes after the component was destroyed does nothing.

void RemoteDataController::GetCloudData() {
    if (PlayerPrefsExtension::IsTestOrKov()) {
        IsSuccess = false;
        IsRemoteDataSuccess = true;
        _phase = Phase::LocalOnly;
        return;
    }
    if (_phase != Phase::NotStarted) return;  // one load per run; retries are driven here
    ReadJournal();
    StartRound();
}

void RemoteDataController::StartRound() {
    ++_round;
    _tries = 0;
    if (IsSuccess) {
        StartListing();
    } else {
        StartInit();
    }
}

void RemoteDataController::StartInit() {
    _phase = Phase::Initialising;
    engine::Handle<RemoteDataController> self(this);
    int round = _round;
    Ravlo::RavloSdk::Instance()->CloudArchive_Initialize(
        [self, round] {
            if (auto* me = self.Get()) me->OnInitialised(round);
        },
        [self, round](const std::string& err) {
            if (auto* me = self.Get()) me->OnInitFailed(round, err);
        });
}

void RemoteDataController::OnInitialised(int round) {
    if (!Current(round) || _phase != Phase::Initialising) return;
    Debug::Log("云存档初始化成功");
    IsSuccess = true;
    _tries = 0;
    StartListing();
}

void RemoteDataController::OnInitFailed(int round, const std::string& err) {
    if (!Current(round) || _phase != Phase::Initialising) return;
    Debug::Log("云存档初始化失败:" + err);
    StepFailed(&RemoteDataController::StartInit);
}

void RemoteDataController::StartListing() {
    _phase = Phase::Listing;
    engine::Handle<RemoteDataController> self(this);
    int round = _round;
    Ravlo::RavloSdk::Instance()->CloudArchive_GetKeys(
        [self, round](const Ravlo::CloudArchiveGetKeysResult& result) {
            if (auto* me = self.Get()) me->OnKeys(round, result);
        },
        [self, round](const std::string& err) {
            if (auto* me = self.Get()) me->OnKeysFailed(round, err);
        });
}

void RemoteDataController::OnKeys(int round, const Ravlo::CloudArchiveGetKeysResult& result) {
    if (!Current(round) || _phase != Phase::Listing) return;
    RemoteKeys.clear();
    for (const auto& item : result.KeyVersion) {
        Debug::Log("获得远程存档的key值:" + item.key);
        if (item.key.find(RemoteKey) == std::string::npos) continue;
        long long n = 0;
        if (!PieceNumber(item.key, RemoteKey, &n)) {
            Debug::LogWarning("Cloud copy: archive key \"" + item.key + "\" has no piece number; ignored");
            continue;
        }
        RemoteKeys.push_back(item.key);
    }
    _pieceKeys.insert(RemoteKeys.begin(), RemoteKeys.end());
    if (RemoteKeys.empty()) {
        Debug::Log("远程存档的key值为空,远程没有该游戏存档");
        Settle(CloudDataJson());
        return;
    }
    _tries = 0;
    StartFetchPass();
}

void RemoteDataController::OnKeysFailed(int round, const std::string& err) {
    if (!Current(round) || _phase != Phase::Listing) return;
    // An empty copy put into use here would hide the save and later overwrite it.
    Debug::Log("云存档获取key失败:" + err);
    StepFailed(&RemoteDataController::StartListing);
}

void RemoteDataController::StartFetchPass() {
    _phase = Phase::Fetching;
    if (RemoteKeys.size() > 1)
        std::stable_sort(RemoteKeys.begin(), RemoteKeys.end(),
                         [this](const std::string& a, const std::string& b) {
                             long long x = 0, y = 0;
                             PieceNumber(a, RemoteKey, &x);
                             PieceNumber(b, RemoteKey, &y);
                             return x < y;
                         });
    engine::Handle<RemoteDataController> self(this);
    int pass = ++_pass;
    int round = _round;
    _passAnswers = 0;
    _passFailed = false;
    const std::vector<std::string> keys = RemoteKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string key = keys[i];
        const int index = static_cast<int>(i);
        Ravlo::RavloSdk::Instance()->CloudArchive_GetData(
            key,
            [self, round, pass, key, index](const Ravlo::CloudArchiveGetDateResult& r) {
                if (auto* me = self.Get()) me->OnPiece(round, pass, key, index, r.Content);
            },
            [self, round, pass, key](const std::string&) {
                if (auto* me = self.Get()) me->OnPieceFailed(round, pass, key);
            });
    }
}

void RemoteDataController::OnPiece(int round, int pass, const std::string& key, int index,
                                   const std::string& content) {
    if (!Current(round) || _phase != Phase::Fetching) return;
    Debug::Log("获取:" + key + "数据，" + content);
    RemoteSubContents[index] = content;  // late answers of earlier passes store too
    if (pass != _pass || _passFailed) return;
    if (++_passAnswers == static_cast<int>(RemoteKeys.size())) Join();
}

void RemoteDataController::OnPieceFailed(int round, int pass, const std::string& key) {
    if (!Current(round) || _phase != Phase::Fetching) return;
    Debug::Log("获取key值为:" + key + "时的数据失败，重新获取远程数据");
    if (pass != _pass || _passFailed) return;  // this pass is already being retried
    _passFailed = true;
    RemoteContent.clear();
    RemoteSubContents.clear();
    StepFailed(&RemoteDataController::StartFetchPass);
}

void RemoteDataController::Join() {
    std::string joined;
    for (size_t i = 0; i < RemoteKeys.size(); ++i) {
        auto it = RemoteSubContents.find(static_cast<int>(i));
        if (it == RemoteSubContents.end()) {
            Debug::Log("key值:" + RemoteKeys[i] + "的数据丢失，数据拼接失败，重新获取远程数据");
            RemoteContent.clear();
            RemoteSubContents.clear();
            _passFailed = true;
            StepFailed(&RemoteDataController::StartFetchPass);
            return;
        }
        joined += it->second;
    }
    RemoteContent = joined;
    std::string error;
    auto copy = CloudDataJson::Parse(joined, &error);
    if (!copy) {
        // A save cut short (the process ended between two piece writes) leaves a complete
        // earlier or later document in the first pieces and a tail that does not belong to it.
        std::string head;
        size_t used = 0;
        for (size_t n = RemoteKeys.size() - 1; n > 0 && !copy; --n) {
            head.clear();
            for (size_t i = 0; i < n; ++i) head += RemoteSubContents[static_cast<int>(i)];
            if (head.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            copy = CloudDataJson::Parse(head);
            used = n;
        }
        if (copy) {
            Debug::LogWarning("Cloud copy: the joined text does not parse (" + error + "); the first " +
                              std::to_string(used) + " of " + std::to_string(RemoteKeys.size()) +
                              " pieces form a whole copy, which is used, and the rest is ignored");
            RemoteContent = head;
        }
    }
    if (!copy) {
        Debug::LogError("Cloud copy: the joined text (" + std::to_string(joined.size()) +
                        " bytes) does not parse and is ignored: " + error);
        RemoteContent.clear();
        RemoteSubContents.clear();
        _passFailed = true;
        StepFailed(&RemoteDataController::StartFetchPass);
        return;
    }
    Debug::Log("远程数据获取成功");
    Settle(std::move(*copy));
}

void RemoteDataController::After(float seconds, Action action) {
    CancelInvoke("CloudLoadRetry");
    Invoke(
        "CloudLoadRetry", [this, action] { (this->*action)(); }, seconds);
}

void RemoteDataController::StepFailed(Action retry) {
    if (++_tries < MaxTries) {
        After(RetryPauseSeconds, retry);
        return;
    }
    UseLocalStore("the cloud archive did not answer after " + std::to_string(MaxTries) + " tries");
    After(ReloadPauseSeconds, &RemoteDataController::StartRound);
}

void RemoteDataController::OnStartupTimeout() {
    if (IsRemoteDataSuccess) return;
    UseLocalStore("no copy after " + std::to_string(static_cast<int>(StartupTimeoutSeconds)) + " s");
}

void RemoteDataController::UseLocalStore(const std::string& why) {
    if (!_onLocalStore && !_copyLoaded) {
        Debug::LogWarning("Cloud copy not loaded (" + why +
                          "); the local store is used and the load is retried");
        _onLocalStore = true;
    }
    IsRemoteDataSuccess = true;  // the loader may go on
}

void RemoteDataController::Settle(CloudDataJson copy) {
    // Journalled writes are newer than anything the archive holds: the local values win. They
    // stay journalled until a write-back has carried them to the archive.
    ReadJournal();
    if (_pendingDeleteAll) copy.DeleteAll();
    for (const std::string& key : _pendingWrites)
        if (!CopyLocalValue(copy, key)) copy.DeleteKey(key);
    // Records that only this device holds (an older build's, written before a copy ever
    // settled, or an empty archive) would otherwise never reach the archive, since the game
    // may never write them again. They join the copy without replacing anything it holds and
    // travel with the next write-back.
    int added = 0;
    for (const std::string& key : engine::PlayerPrefs::Keys())
        if (!copy.HasKey(key) && !DeviceOnlyKey(key) && CopyLocalValue(copy, key)) ++added;
    if (added > 0)
        Debug::Log("Cloud copy: " + std::to_string(added) +
                   " keys held only on this device were added; the archive gets them with the next upload");
    _onLocalStore = false;
    RemoteContentJson = std::move(copy);
    _copyLoaded = true;
    CancelInvoke("CloudLoadRetry");
    CancelInvoke("CloudLoadTimeout");
    _phase = Phase::Mirrored;
    IsRemoteDataSuccess = true;
}

// ---- saving

std::vector<std::string> RemoteDataController::SplitPieces(const std::string& text, size_t units) {
    std::vector<std::string> pieces;
    size_t start = 0, count = 0, i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        size_t u = len == 4 ? 2 : 1;  // a supplementary character is a surrogate pair
        if (count + u > units) {
            // Cut here; a pair that would straddle the cut moves whole to the next piece.
            pieces.push_back(text.substr(start, i - start));
            start = i;
            count = 0;
        }
        count += u;
        i += len;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void RemoteDataController::SaveData(const std::string& json, bool isUpload) {
    if (!IsSuccess) {
        Debug::Log("云存档尚未初始化");
        return;
    }
    if (!_copyLoaded) {
        // Only a copy loaded from the archive may replace what the archive holds.
        Debug::LogWarning("Cloud copy not loaded; nothing written to the archive");
        return;
    }
    Debug::Log("保存本地数据，数据:" + json);
    auto* sdk = Ravlo::RavloSdk::Instance();
    std::vector<std::string> pieces = SplitPieces(json);
    std::set<std::string> written;
    // Last piece first: until piece 0 is replaced, the archive still starts with the previous
    // save, so a save cut short leaves a readable copy (see the join).
    for (size_t n = pieces.size(); n-- > 0;) {
        std::string key = RemoteKey + std::to_string(n);
        sdk->CloudArchive_SetData(key, Version, pieces[n]);
        written.insert(key);
    }
    // The archive has no delete: pieces of an earlier, longer save are emptied so that the
    // next load, which joins every piece it finds, reads exactly this save.
    for (const std::string& key : _pieceKeys)
        if (!written.count(key)) sdk->CloudArchive_SetData(key, Version, "");
    _pieceKeys.insert(written.begin(), written.end());
    // The archive now holds every write made so far.
    ReadJournal();
    if (!_pendingWrites.empty() || _pendingDeleteAll) {
        _pendingWrites.clear();
        _pendingDeleteAll = false;
        WriteJournal();
    }
    if (isUpload) {
        Debug::Log("上传数据到云端");
        sdk->CloudArchive_UploadSync();
    }
}

void RemoteDataController::Update() {
    if (!MayWriteBack()) return;  // nothing loaded: nothing to write
    delayTime += engine::Time::deltaTime();
    if (delayTime > kSavePeriodSeconds) {
        delayTime = 0.0f;
        SaveData(RemoteContentJson.ToJson(), false);
    }
}

void RemoteDataController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !MayWriteBack()) return;
    SaveData(RemoteContentJson.ToJson(), true);
}

}  // namespace Tolvern::Saves
