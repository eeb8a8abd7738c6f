#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/storage/StorageSync.h"

namespace engine {

namespace {

// Column `type` holds the ValueType of the row; `value` holds an INTEGER, a REAL (floats
// round-trip exactly through double) or a BLOB (text is stored as bytes so that nothing is
// re-encoded and embedded NULs survive).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

enum Stmt { kGet, kPut, kDelete, kDeleteAll, kKeys, kCount };
constexpr const char* kSql[kCount] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    ("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY rowid",
};

// A write waits this long for a lock held elsewhere before it is kept in memory to retry: a
// frame must not stall for seconds on another process.
constexpr int kBusyMs = 100;
// Closing waits longer, as it is the last chance for writes still kept in memory.
constexpr int kCloseBusyMs = 1000;
constexpr int kOpenBusyMs = 250;
constexpr int kOpenTries = 4;
constexpr int kOpenPauseMs = 100;  // times the try number

// A stored value: its type and the field of that type.
struct Value {
    PlayerPrefs::ValueType type = PlayerPrefs::ValueType::None;
    long long i = 0;
    double f = 0;
    std::string s;
};

// A write the file has not taken yet (another process holds the lock, the disk is full): kept in
// order, replayed at the next write and at close, and seen by every read meanwhile.
struct PendingWrite {
    enum Kind { Put, Delete, DeleteAll } kind = Put;
    std::string key;
    Value value;
};

// The UTC time a damaged store was set aside, readable and safe in a file name:
// "2026-12-28T22-15-03Z".
std::string AsideStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text;
}

struct Store {
    std::recursive_mutex mutex;
    PlayerPrefs::CommitObserver observer;
    // Counts every change of what reads could answer: writes, and the store opened or closed.
    uint64_t generation = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmts[kCount] = {};
    std::filesystem::path path;
    bool synced = true;  // the synchronous mode the connection runs in
    std::vector<PendingWrite> pending;
    bool failing = false;  // the last write attempt failed (its error was logged)
    int batchDepth = 0;    // open batches: writes wait in `pending` for the outermost end
    uint64_t commits = 0;
    // Writers waiting for the outermost end of the batch, by name, in the order first asked.
    std::vector<std::pair<std::string, std::function<void()>>> beforeCommit;

    // Runs the waiting writers inside the batch (their writes join it); then the batch is over.
    void RunBeforeCommit() {
        batchDepth = 1;
        while (!beforeCommit.empty()) {
            auto writers = std::move(beforeCommit);
            beforeCommit.clear();
            for (auto& [name, writer] : writers)
                if (writer) writer();
        }
        batchDepth = 0;
    }
    std::function<void(std::string_view)> writeListener;

    void CloseLocked() {
        ++generation;
        for (auto& s : stmts) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }

    // SQLITE_OK, or the failing result code with SQLite's words for it in `reason`.
    int Exec(const char* sql, std::string& reason) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) reason = Reason(rc);
        return rc;
    }
    bool Exec(const char* sql) {
        std::string ignored;
        return Exec(sql, ignored) == SQLITE_OK;
    }
    std::string Reason(int rc) const {
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (int err = db ? sqlite3_system_errno(db) : 0) text += " (" + std::system_category().message(err) + ")";
        return text;
    }

    // Opens and checks a store file. On failure the store is left closed and the result code
    // says why; a file that opens but fails its check counts as corrupt.
    int TryOpen(const std::string& file, std::string& reason) {
        // SQLite opens a file it may not write read-only without a word, and the first write
        // fails only later; in write-ahead mode it also makes the side files with the file's own
        // mode, so a read-only store would leave read-only side files that stop every later
        // start. Such a store (or a side file an earlier run left read-only) is refused before
        // SQLite touches anything, naming the file to fix.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string f = file + suffix;
            if (access(f.c_str(), F_OK) != 0) continue;
            if (access(f.c_str(), W_OK) != 0) {
                const int err = errno;
                reason = "the file " + f + " cannot be written (" + std::strerror(err) + "): make it writable" +
                         (*suffix ? " or remove it" : "");
                return SQLITE_READONLY;
            }
        }
        if (const auto folder = std::filesystem::path(file).parent_path();
            access(file.c_str(), F_OK) != 0 && access(folder.c_str(), W_OK) != 0) {
            const int err = errno;
            reason = "the folder " + folder.string() + " cannot be written (" + std::strerror(err) +
                     "), so the store cannot be made there";
            return SQLITE_READONLY;
        }
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = Reason(rc);
            CloseLocked();
            return rc;
        }
        // Rights the checks above cannot see (a read-only mount, say) still open it read-only.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file " + file + " can only be read (a read-only file system?)";
            CloseLocked();
            return SQLITE_READONLY;
        }
        // Short while opening, so that a lock held elsewhere costs a few pauses, not minutes.
        sqlite3_busy_timeout(db, kOpenBusyMs);
        rc = Exec("PRAGMA journal_mode=WAL", reason);
        synced = StorageSync::Enabled();
        if (rc == SQLITE_OK) rc = Exec(synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", reason);
        if (rc == SQLITE_OK) rc = Exec(kSchema, reason);
        if (rc == SQLITE_OK) {
            // A damaged file may still open; make it prove itself before we trust it.
            sqlite3_stmt* check = nullptr;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
            if (rc == SQLITE_OK) {
                int step = sqlite3_step(check);
                if (step == SQLITE_ROW) {
                    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                    if (verdict != "ok") {
                        rc = SQLITE_CORRUPT;
                        reason = "integrity check: " + verdict;
                    }
                } else {
                    rc = step == SQLITE_DONE ? SQLITE_CORRUPT : step;
                    reason = Reason(rc);
                }
            } else {
                reason = Reason(rc);
            }
            sqlite3_finalize(check);
        }
        for (int i = 0; rc == SQLITE_OK && i < kCount; ++i) {
            rc = sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts[i], nullptr);
            if (rc != SQLITE_OK) reason = Reason(rc);
        }
        // Whether the file can be written is only known by trying: a write transaction, rolled
        // back. SQLite opens a file it may not write read-only without a word. A lock another
        // process holds is no reason to stop: writes wait in memory until it is gone.
        if (rc == SQLITE_OK) {
            int probe = Exec("BEGIN IMMEDIATE", reason);
            if (probe == SQLITE_OK) {
                Exec("ROLLBACK");
            } else if (IsBusy(probe)) {
                Debug::LogWarning("PlayerPrefs: store " + file + " is locked by another process (" + reason +
                                  "); writes are kept and retried until it is free");
            } else {
                rc = probe;
            }
        }
        if (rc != SQLITE_OK) {
            // SQLite's words do not say why the file is read-only; the system does.
            if ((rc & 0xff) == SQLITE_READONLY) {
                const auto folder = std::filesystem::path(file).parent_path();
                if (access(file.c_str(), W_OK) != 0)
                    reason += std::string(" (the file: ") + std::strerror(errno) + ")";
                else if (access(folder.c_str(), W_OK) != 0)
                    reason += std::string(" (the folder: ") + std::strerror(errno) + ")";
            }
            CloseLocked();
            return rc;
        }
        sqlite3_busy_timeout(db, kBusyMs);
        return SQLITE_OK;
    }

    static bool IsBusy(int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }

    static bool Damaged(int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    // Moves a damaged file and its side files aside intact; the new name, or empty on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
        auto aside = file;
        aside += ".unreadable-" + AsideStamp(std::chrono::system_clock::now());
        // Another one set aside in the same second keeps its name.
        for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
            aside = file;
            aside += ".unreadable-" + AsideStamp(std::chrono::system_clock::now()) + "-" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) return {};
        for (const char* suffix : {"-wal", "-shm"}) {
            auto side = file;
            side += suffix;
            auto sideAside = aside;
            sideAside += suffix;
            std::error_code ignored;
            std::filesystem::rename(side, sideAside, ignored);
        }
        return aside;
    }

    // Only a file SQLite reports damaged is replaced (kept aside, never deleted). Any other
    // failure (a lock held by another process, a folder or file we may not write, a full disk)
    // is tried again a few times after short pauses and then thrown, leaving the file as it is.
    void OpenLocked(const std::filesystem::path& folder) {
        CloseLocked();
        auto file = folder / PlayerPrefs::kFileName;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            // Name the first folder that could not be made, not the file SQLite then misses.
            auto missing = folder;
            std::error_code ignored;
            while (missing.has_parent_path() && missing.parent_path() != missing &&
                   !std::filesystem::exists(missing.parent_path(), ignored))
                missing = missing.parent_path();
            std::string reason = "the folder " + missing.string() + " could not be made: " + ec.message();
            throw PlayerPrefsOpenError(file, reason);
        }
        std::string reason;
        bool movedAside = false;
        for (int attempt = 1;; ++attempt) {
            int rc = TryOpen(file.string(), reason);
            if (rc == SQLITE_OK) {
                path = file;
                if (attempt > 1)
                    Debug::LogWarning("PlayerPrefs: store " + file.string() + " opened after " +
                                      std::to_string(attempt) + " tries");
                return;
            }
            if (Damaged(rc) && !movedAside) {
                std::error_code moveError;
                auto aside = MoveAside(file, moveError);
                if (aside.empty()) {
                    reason += "; it could not be moved aside: " + moveError.message();
                    break;
                }
                movedAside = true;
                Debug::LogError("PlayerPrefs: store " + file.string() + " could not be opened (" + reason +
                                "); kept as " + aside.string() + ", starting a new store");
                continue;
            }
            // A file or folder the process may not write stays so: no point waiting.
            if (attempt >= kOpenTries || (rc & 0xff) == SQLITE_READONLY) break;
            Debug::LogWarning("PlayerPrefs: store " + file.string() + " could not be opened (" + reason +
                              "); trying again");
            std::this_thread::sleep_for(std::chrono::milliseconds(kOpenPauseMs * attempt));
        }
        // Not logged here: the error says the same, and its caller reports it once.
        throw PlayerPrefsOpenError(file, reason);
    }

    sqlite3_stmt* Use(Stmt which) {
        if (!db) OpenLocked(Application::persistentDataPath());
        if (db && synced != StorageSync::Enabled()) {
            synced = !synced;
            Exec(synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        }
        sqlite3_stmt* s = stmts[which];
        if (s) sqlite3_reset(s);
        return s;
    }

    // Runs one kept write on the open connection; SQLITE_DONE when it took.
    int Apply(const PendingWrite& w) {
        sqlite3_stmt* s = stmts[w.kind == PendingWrite::Put ? kPut : w.kind == PendingWrite::Delete ? kDelete : kDeleteAll];
        sqlite3_reset(s);
        if (w.kind != PendingWrite::DeleteAll)
            sqlite3_bind_blob(s, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
        if (w.kind == PendingWrite::Put) {
            sqlite3_bind_int(s, 2, static_cast<int>(w.value.type));
            switch (w.value.type) {
                case PlayerPrefs::ValueType::Int: sqlite3_bind_int64(s, 3, w.value.i); break;
                case PlayerPrefs::ValueType::Float: sqlite3_bind_double(s, 3, w.value.f); break;
                default:
                    // A zero-length blob must not bind as NULL, or the empty text would read back absent.
                    sqlite3_bind_blob(s, 3, w.value.s.empty() ? "" : w.value.s.data(),
                                      static_cast<int>(w.value.s.size()), SQLITE_TRANSIENT);
            }
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    // Writes every kept write in one transaction, in order. On failure nothing of it is in the
    // file and everything stays kept; the first failure of a run of them is logged.
    bool Flush() {
        if (pending.empty()) return true;
        if (!db) OpenLocked(Application::persistentDataPath());
        std::string reason;
        int rc = Exec("BEGIN IMMEDIATE", reason);
        for (size_t i = 0; rc == SQLITE_OK && i < pending.size(); ++i) {
            int step = Apply(pending[i]);
            if (step != SQLITE_DONE) {
                rc = step;
                reason = Reason(step);
            }
        }
        if (rc == SQLITE_OK) rc = Exec("COMMIT", reason);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
            if (!failing)
                Debug::LogError("PlayerPrefs: write failed: " + reason + "; " + std::to_string(pending.size()) +
                                " change(s) kept in memory and retried at the next write and at exit");
            failing = true;
            return false;
        }
        ++commits;
        if (failing) Debug::LogWarning("PlayerPrefs: the kept changes are saved");
        failing = false;
        pending.clear();
        if (observer) {
            const PlayerPrefs::CommitObserver call = observer;  // the observer may replace itself
            call();
        }
        return true;
    }

    void Write(PendingWrite w) {
        ++generation;
        if (!db) OpenLocked(Application::persistentDataPath());
        // A later write of a key supersedes the kept ones, so a store locked for a long time
        // keeps one change per key, not one per write.
        if (w.kind == PendingWrite::DeleteAll)
            pending.clear();
        else
            std::erase_if(pending, [&w](const PendingWrite& p) { return p.kind != PendingWrite::DeleteAll && p.key == w.key; });
        pending.push_back(std::move(w));
        if (writeListener) {
            // A copy: the listener may write again, or end the process.
            auto listener = writeListener;
            listener(std::string(pending.back().key));
        }
        if (batchDepth == 0) Flush();
    }

    // The value of a key as a reader sees it: the latest kept write, else the file.
    std::optional<Value> Find(std::string_view key) {
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            if (it->kind == PendingWrite::DeleteAll) return std::nullopt;
            if (it->key != key) continue;
            if (it->kind == PendingWrite::Delete) return std::nullopt;
            return it->value;
        }
        sqlite3_stmt* s = Use(kGet);
        if (!s) return std::nullopt;
        BindKeyTo(s, key);
        std::optional<Value> found;
        if (sqlite3_step(s) == SQLITE_ROW) {
            Value v;
            v.type = static_cast<PlayerPrefs::ValueType>(sqlite3_column_int(s, 0));
            if (v.type == PlayerPrefs::ValueType::Int) v.i = sqlite3_column_int64(s, 1);
            else if (v.type == PlayerPrefs::ValueType::Float) v.f = sqlite3_column_double(s, 1);
            else {
                const void* bytes = sqlite3_column_blob(s, 1);
                int n = sqlite3_column_bytes(s, 1);
                v.s.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(n));
            }
            found = std::move(v);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return found;
    }

    static void BindKeyTo(sqlite3_stmt* s, std::string_view key) {
        sqlite3_bind_blob(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    // The keys of the kept writes, each once, in the order first kept.
    std::vector<std::string> PendingKeys() const {
        std::vector<std::string> keys;
        for (const auto& w : pending) {
            std::string key = w.kind == PendingWrite::DeleteAll ? std::string("(every key)") : w.key;
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
        }
        return keys;
    }
};

Store& store() {
    static Store s;
    return s;
}

PendingWrite PutOf(std::string_view key, Value v) {
    PendingWrite w;
    w.key.assign(key);
    w.value = std::move(v);
    return w;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    auto v = st.Find(key);
    return v && v->type == ValueType::Int ? static_cast<int>(v->i) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    Value v;
    v.type = ValueType::Int;
    v.i = value;
    st.Write(PutOf(key, std::move(v)));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    auto v = st.Find(key);
    return v && v->type == ValueType::Float ? static_cast<float>(v->f) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    Value v;
    v.type = ValueType::Float;
    v.f = value;
    st.Write(PutOf(key, std::move(v)));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    auto v = st.Find(key);
    return v && v->type == ValueType::String ? std::move(v->s) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    Value v;
    v.type = ValueType::String;
    v.s.assign(value);
    st.Write(PutOf(key, std::move(v)));
}

PlayerPrefs::ValueType PlayerPrefs::TypeOf(std::string_view key) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    auto v = st.Find(key);
    return v ? v->type : ValueType::None;
}

std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> keys;
    Store& st = store();
    std::lock_guard lock(st.mutex);
    sqlite3_stmt* s = st.Use(kKeys);
    if (!s) return keys;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(s, 0);
        int n = sqlite3_column_bytes(s, 0);
        keys.emplace_back(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(n));
    }
    sqlite3_reset(s);
    // The kept writes, as the file will hold them once they are saved.
    for (const auto& w : st.pending) {
        if (w.kind == PendingWrite::DeleteAll) {
            keys.clear();
            continue;
        }
        auto at = std::find(keys.begin(), keys.end(), w.key);
        if (w.kind == PendingWrite::Delete && at != keys.end()) keys.erase(at);
        if (w.kind == PendingWrite::Put && at == keys.end()) keys.push_back(w.key);
    }
    return keys;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return TypeOf(key) != ValueType::None;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    PendingWrite w;
    w.kind = PendingWrite::Delete;
    w.key.assign(key);
    st.Write(std::move(w));
}

void PlayerPrefs::DeleteAll() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    PendingWrite w;
    w.kind = PendingWrite::DeleteAll;
    st.Write(std::move(w));
}

void PlayerPrefs::Save() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    if (!st.db) return;
    // Half a batch is never committed: its writes go with the batch's end.
    if (st.batchDepth == 0) st.Flush();
    st.Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

std::vector<std::string> PlayerPrefs::PendingKeys() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.PendingKeys();
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    if (st.db || !st.pending.empty()) Close();
    st.OpenLocked(folder);
}

std::vector<std::string> PlayerPrefs::Close() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    std::vector<std::string> unsaved;
    if (st.batchDepth > 0) {
        Debug::LogWarning("PlayerPrefs: closing inside an unfinished batch; its writes are committed now");
        st.RunBeforeCommit();
    }
    if (st.db) {
        // The last try for kept writes waits longer; then the write-ahead log is folded into the
        // main file, so that the file alone holds everything.
        sqlite3_busy_timeout(st.db, kCloseBusyMs);
        if (!st.Flush()) unsaved = st.PendingKeys();
        st.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } else {
        unsaved = st.PendingKeys();
    }
    if (!unsaved.empty()) {
        std::string list;
        for (const auto& k : unsaved) list += (list.empty() ? "" : ", ") + k;
        Debug::LogError("PlayerPrefs: closing with " + std::to_string(unsaved.size()) + " key(s) not saved: " + list);
    }
    st.pending.clear();
    st.failing = false;
    st.CloseLocked();
    return unsaved;
}

void PlayerPrefs::SetCommitObserver(CommitObserver observer) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    st.observer = std::move(observer);
}

void PlayerPrefs::BeginBatch() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    ++st.batchDepth;
}

void PlayerPrefs::EndBatch() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    if (st.batchDepth == 0) {
        Debug::LogError("PlayerPrefs: EndBatch without BeginBatch");
        return;
    }
    if (st.batchDepth > 1) {
        --st.batchDepth;
        return;
    }
    st.RunBeforeCommit();
    if (!st.pending.empty()) st.Flush();
}

void PlayerPrefs::WriteBeforeCommit(std::string_view name, std::function<void()> writer) {
    Store& st = store();
    std::unique_lock lock(st.mutex);
    if (st.batchDepth == 0) {
        lock.unlock();
        if (writer) writer();
        return;
    }
    for (auto& [waiting, w] : st.beforeCommit)
        if (waiting == name) {
            w = std::move(writer);
            return;
        }
    st.beforeCommit.emplace_back(std::string(name), std::move(writer));
}

bool PlayerPrefs::InBatch() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.batchDepth > 0;
}

void PlayerPrefs::EndAllBatches() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    if (st.batchDepth == 0) return;
    st.RunBeforeCommit();
    if (!st.pending.empty()) st.Flush();
}

uint64_t PlayerPrefs::Commits() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.commits;
}

void PlayerPrefs::SetWriteListener(std::function<void(std::string_view key)> listener) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    st.writeListener = std::move(listener);
}

uint64_t PlayerPrefs::Generation() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.generation;
}

std::filesystem::path PlayerPrefs::StorePath() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.path;
}

}  // namespace engine
