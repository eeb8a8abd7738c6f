#pragma once
// Loads the cloud copy of the preferences from the cloud archive at start-up, and writes it
// back in pieces every 300 s of scaled frame time (and, with an upload, when the application
// loses focus). A scene component made in the loader scene; it keeps itself across scene loads.
//
// Failures never hand the game an empty or partial copy: a step that fails (initialisation,
// key listing, a piece, a join that does not parse) is retried a bounded number of times with
// a pause; if the copy is still not loaded after that, or after the start-up time-out, the copy
// is declared settled for the loader but stays out of use, so the game carries on with the
// local store, and the whole load is tried again later. Nothing is written back to the archive
// until a copy has really been loaded.
//
// The archive only hears of a write at the next periodic or focus save, so the keys written
// since the last write-back are journalled in the local store (never mirrored). When a copy is
// loaded, the journalled keys take their local values: a run that ended before its write-back
// (killed, or on the local store after a failed load) loses nothing to the older copy.
//
// Pauses and the time-out are delayed calls in scaled time. Archive answers that arrive after
// the component is gone are dropped.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "platform/sdk/CloudArchiveRecords.h"
#include "saves/CloudDataJson.h"

namespace Tolvern::Saves {

class RemoteDataController : public engine::MonoBehaviour {
public:
    // The component in the loaded scenes (looked up when none is held), or null.
    static RemoteDataController* Instance();

    std::string RemoteKey = "DataKey";
    std::vector<std::string> RemoteKeys;
    std::string RemoteContent;
    std::map<int, std::string> RemoteSubContents;
    CloudDataJson RemoteContentJson;
    float delayTime = 0.0f;

    static inline int Version = 1;
    static inline bool IsSuccess = false;
    static inline bool IsRemoteDataSuccess = false;

    // Retry policy: tries per step, the pause between tries, the start-up time-out after which
    // the local store is used, and the pause before the whole load is tried again.
    static inline int MaxTries = 3;
    static inline float RetryPauseSeconds = 2.0f;
    static inline float StartupTimeoutSeconds = 15.0f;
    static inline float ReloadPauseSeconds = 120.0f;
    static constexpr size_t kPieceLength = 63000;  // UTF-16 code units
    static constexpr float kSavePeriodSeconds = 300.0f;

    void GetCloudData();
    // `json` is the serialised copy: once it is written, the journal of unsaved writes is cleared.
    void SaveData(const std::string& json, bool isUpload);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // The copy reads and writes go to, or null while the local store is the only store.
    static CloudDataJson* CopyInUse();
    // A write (or delete) of `key` through the preferences door on a mirroring channel; call it
    // before the local store is changed. Journalled while the copy is in use or the game runs
    // on the local store, until the archive has the change.
    static void NoteWrite(const std::string& key);
    // The same for a delete of every key; call it after the local store was cleared.
    static void NoteDeleteAll();
    // Local-store key of the journal of writes the archive does not have yet.
    static constexpr const char* kPendingKey = "RemoteDataController.PendingWrites";

    // Cuts a text into pieces of at most `units` UTF-16 code units, never inside a pair.
    static std::vector<std::string> SplitPieces(const std::string& text, size_t units = kPieceLength);

    // Forgets the held component and resets the statics (tests; a restart).
    static void ResetForTests();

private:
    enum class Phase { NotStarted, Initialising, Listing, Fetching, Mirrored, LocalOnly };
    using Action = void (RemoteDataController::*)();

    void StartRound();
    void StartInit();
    void StartListing();
    void StartFetchPass();
    void OnInitialised(int round);
    void OnInitFailed(int round, const std::string& err);
    void OnKeys(int round, const Ravlo::CloudArchiveGetKeysResult& result);
    void OnKeysFailed(int round, const std::string& err);
    void OnPiece(int round, int pass, const std::string& key, int index, const std::string& content);
    void OnPieceFailed(int round, int pass, const std::string& key);
    void Join();
    void StepFailed(Action retry);
    void After(float seconds, Action action);
    void OnStartupTimeout();
    void UseLocalStore(const std::string& why);
    void Settle(CloudDataJson copy);
    bool Current(int round) const { return round == _round; }
    bool Loading() const {
        return _phase == Phase::Initialising || _phase == Phase::Listing || _phase == Phase::Fetching;
    }
    // Whether something loaded (or the channel's local-only mode) may be written back.
    bool MayWriteBack() const { return IsRemoteDataSuccess && (_phase == Phase::LocalOnly || _copyLoaded); }

    static inline engine::Handle<RemoteDataController> _instance;

    Phase _phase = Phase::NotStarted;
    int _round = 0;  // one load attempt, from initialisation to a copy
    int _pass = 0;   // one fetch pass within a round
    int _passAnswers = 0;
    bool _passFailed = false;
    int _tries = 0;
    bool _onLocalStore = false;  // settled for the loader, copy not loaded
    bool _copyLoaded = false;
    // The journal, as the local store holds it under kPendingKey.
    bool Journalling() const { return _onLocalStore || _copyLoaded; }
    void ReadJournal();
    void WriteJournal();
    bool _journalRead = false;
    std::set<std::string> _pendingWrites;
    bool _pendingDeleteAll = false;
    std::set<std::string> _pieceKeys;  // archive keys holding pieces, to blank stale ones
};

}  // namespace Tolvern::Saves
