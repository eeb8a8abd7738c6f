#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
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

constexpr int kBusyMs = 5000;
constexpr int kOpenBusyMs = 250;
constexpr int kOpenTries = 4;
constexpr int kOpenPauseMs = 100;  // times the try number

struct Store {
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmts[kCount] = {};
    std::filesystem::path path;
    bool synced = true;  // the synchronous mode the connection runs in

    void CloseLocked() {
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
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = Reason(rc);
            CloseLocked();
            return rc;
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
        if (rc != SQLITE_OK) {
            CloseLocked();
            return rc;
        }
        sqlite3_busy_timeout(db, kBusyMs);
        return SQLITE_OK;
    }

    static bool Damaged(int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    // Moves a damaged file and its side files aside intact; the new name, or empty on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
        auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        auto aside = file;
        aside += ".unreadable-" + std::to_string(stamp);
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
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        auto file = folder / PlayerPrefs::kFileName;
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
            if (attempt >= kOpenTries) break;
            Debug::LogWarning("PlayerPrefs: store " + file.string() + " could not be opened (" + reason +
                              "); trying again");
            std::this_thread::sleep_for(std::chrono::milliseconds(kOpenPauseMs * attempt));
        }
        Debug::LogError("PlayerPrefs: cannot open the store " + file.string() + ": " + reason);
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

    void Run(sqlite3_stmt* s) {
        if (!s) return;
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            Debug::LogError(std::string("PlayerPrefs: write failed: ") + sqlite3_errmsg(db));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

Store& store() {
    static Store s;
    return s;
}

void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_blob(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Looks a key up; calls `read` with the row when it exists with the wanted type.
template <typename Read>
void Lookup(std::string_view key, PlayerPrefs::ValueType wanted, Read read) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    sqlite3_stmt* s = st.Use(kGet);
    if (!s) return;
    BindKey(s, key);
    if (sqlite3_step(s) == SQLITE_ROW &&
        (wanted == PlayerPrefs::ValueType::None || sqlite3_column_int(s, 0) == static_cast<int>(wanted)))
        read(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

template <typename Bind>
void Put(std::string_view key, PlayerPrefs::ValueType type, Bind bind) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    sqlite3_stmt* s = st.Use(kPut);
    if (!s) return;
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    bind(s);
    st.Run(s);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int result = defaultValue;
    Lookup(key, ValueType::Int, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
    return result;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, ValueType::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float result = defaultValue;
    Lookup(key, ValueType::Float,
           [&](sqlite3_stmt* s) { result = static_cast<float>(sqlite3_column_double(s, 1)); });
    return result;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, ValueType::Float, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result(defaultValue);
    Lookup(key, ValueType::String, [&](sqlite3_stmt* s) {
        const void* bytes = sqlite3_column_blob(s, 1);
        int n = sqlite3_column_bytes(s, 1);
        result.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(n));
    });
    return result;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, ValueType::String, [&](sqlite3_stmt* s) {
        // A zero-length blob must not bind as NULL, or the empty text would read back absent.
        sqlite3_bind_blob(s, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    });
}

PlayerPrefs::ValueType PlayerPrefs::TypeOf(std::string_view key) {
    ValueType type = ValueType::None;
    Lookup(key, ValueType::None,
           [&](sqlite3_stmt* s) { type = static_cast<ValueType>(sqlite3_column_int(s, 0)); });
    return type;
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
    return keys;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return TypeOf(key) != ValueType::None;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    sqlite3_stmt* s = st.Use(kDelete);
    if (!s) return;
    BindKey(s, key);
    st.Run(s);
}

void PlayerPrefs::DeleteAll() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    st.Run(st.Use(kDeleteAll));
}

void PlayerPrefs::Save() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    if (st.db) st.Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    st.OpenLocked(folder);
}

void PlayerPrefs::Close() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    st.CloseLocked();
}

std::filesystem::path PlayerPrefs::StorePath() {
    Store& st = store();
    std::lock_guard lock(st.mutex);
    return st.path;
}

}  // namespace engine
