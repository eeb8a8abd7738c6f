#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/storage/Application.h"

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
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY rowid",
};

struct Store {
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmts[kCount] = {};
    std::filesystem::path path;

    void CloseLocked() {
        for (auto& s : stmts) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Opens and checks a store file; on any failure leaves the store closed.
    bool TryOpen(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db, 5000);
        bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && Exec(kSchema);
        if (ok && file != ":memory:") {
            // A damaged file may still open; make it prove itself before we trust it.
            sqlite3_stmt* check = nullptr;
            ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            sqlite3_finalize(check);
        }
        for (int i = 0; ok && i < kCount; ++i)
            ok = sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts[i], nullptr) ==
                 SQLITE_OK;
        if (!ok) CloseLocked();
        return ok;
    }

    void OpenLocked(const std::filesystem::path& folder) {
        CloseLocked();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        auto file = folder / PlayerPrefs::kFileName;
        if (TryOpen(file.string())) {
            path = file;
            return;
        }
        // The saved data is never thrown away: a file we cannot use is moved aside intact.
        if (std::filesystem::exists(file, ec)) {
            auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
            auto aside = file;
            aside += ".unreadable-" + std::to_string(stamp);
            std::filesystem::rename(file, aside, ec);
            for (const char* suffix : {"-wal", "-shm"}) {
                auto side = file;
                side += suffix;
                auto sideAside = aside;
                sideAside += suffix;
                std::filesystem::rename(side, sideAside, ec);
            }
            Debug::LogError("PlayerPrefs: store " + file.string() + " could not be opened; kept as " +
                            aside.string() + ", starting a new store");
            if (TryOpen(file.string())) {
                path = file;
                return;
            }
        }
        Debug::LogError("PlayerPrefs: cannot open a store in " + folder.string() +
                        "; values are kept in memory for this run");
        TryOpen(":memory:");
    }

    sqlite3_stmt* Use(Stmt which) {
        if (!db) OpenLocked(Application::persistentDataPath());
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
