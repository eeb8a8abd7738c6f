#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <regex>

#include <functional>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/storage/File.h"
#include "engine/storage/StorageSync.h"
#include "engine/time/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using namespace engine;
using engine::testing::DataFolderTest;

namespace {

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

class PlayerPrefsTest : public DataFolderTest {};

TEST_F(PlayerPrefsTest, ValuesRoundTripAndSurviveReopen) {
    const std::string big(3 * 1024 * 1024, 'x');
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("GemsSave", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetString("SettingsSave", "{\"a\":1}");
    PlayerPrefs::SetString("big", big);
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("empty", "");

    PlayerPrefs::Close();  // the next call re-opens the same folder's file
    EXPECT_EQ(PlayerPrefs::GetInt("GemsSave"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString("SettingsSave"), "{\"a\":1}");
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::StorePath(), data_.path() / "prefs.db");
}

TEST_F(PlayerPrefsTest, UnusualKeysAreDistinct) {
    const char* keys[] = {
        "LootDB_V?",           "LootDB_V", "key ", "key", "キー", "", "a'; DROP TABLE prefs;--",
        "/data/user/0/files/x"};
    int i = 0;
    for (const char* k : keys) PlayerPrefs::SetInt(k, ++i);
    i = 0;
    for (const char* k : keys) EXPECT_EQ(PlayerPrefs::GetInt(k, -1), ++i) << "key '" << k << "'";
    const std::string withNul("k\0ey", 4);
    PlayerPrefs::SetString(withNul, "v");
    std::vector<std::string> expected(std::begin(keys), std::end(keys));
    expected.push_back(withNul);
    EXPECT_EQ(PlayerPrefs::Keys(), expected);  // every key, in the order first set
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypedValue) {
    struct Case {
        const char* name;
        void (*set)();
        int asInt;
        float asFloat;
        const char* asString;
        PlayerPrefs::ValueType type;
    };
    const Case cases[] = {
        {"int", [] { PlayerPrefs::SetInt("k", 7); }, 7, -1.0f, "d", PlayerPrefs::ValueType::Int},
        {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, -1, 2.5f, "d", PlayerPrefs::ValueType::Float},
        {"string", [] { PlayerPrefs::SetString("k", "7"); }, -1, -1.0f, "7", PlayerPrefs::ValueType::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("k", "stale");
        PlayerPrefs::SetInt("k", 99);
        c.set();  // replaces whatever type was there
        EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "d"), c.asString);
        EXPECT_EQ(PlayerPrefs::TypeOf("k"), c.type);
    }
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, SwitchingFoldersSwitchesStores) {
    PlayerPrefs::SetInt("where", 1);
    {
        engine::testing::TempDataFolder other;  // closes the store and points at a new folder
        EXPECT_FALSE(PlayerPrefs::HasKey("where"));
        PlayerPrefs::SetInt("where", 2);
    }
    PlayerPrefs::Open(data_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

// The generation moves with every write and with the store's open and close, and never with a
// read, so a reader may keep what it read while it stays the same.
TEST_F(PlayerPrefsTest, TheGenerationMovesWithEveryWriteOpenAndCloseButNotWithReads) {
    PlayerPrefs::SetInt("g", 1);
    uint64_t g = PlayerPrefs::Generation();
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("g"));
    EXPECT_EQ(PlayerPrefs::Keys().size(), 1u);
    EXPECT_EQ(PlayerPrefs::Generation(), g);
    const std::function<void()> changes[] = {
        [] { PlayerPrefs::SetInt("g", 1); },  // the same value again still counts
        [] { PlayerPrefs::SetFloat("f", 2); },
        [] { PlayerPrefs::SetString("s", "x"); },
        [] { PlayerPrefs::DeleteKey("s"); },
        [] { PlayerPrefs::DeleteAll(); },
        [] { PlayerPrefs::Close(); },
        [this] { PlayerPrefs::Open(data_.path()); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_NE(PlayerPrefs::Generation(), g) << "change " << i;
        g = PlayerPrefs::Generation();
    }
}

// Files moved aside by the store, with their sizes.
std::vector<std::uintmax_t> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::uintmax_t> sizes;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().starts_with("prefs.db.unreadable-"))
            sizes.push_back(std::filesystem::file_size(e.path()));
    return sizes;
}

// Only a file SQLite reports damaged is moved aside (intact) for a new store.
TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndANewStoreStarts) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) {
             std::ofstream junk(file, std::ios::binary);
             junk << std::string(8192, '\x5a');
         }},
        {"malformed",
         [](const std::filesystem::path& file) {
             for (int i = 0; i < 40; ++i) PlayerPrefs::SetString("rec" + std::to_string(i), std::string(3000, 'r'));
             PlayerPrefs::Close();
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096);  // the second page: the table's tree
             f << std::string(4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = data_.path() / "prefs.db";
        PlayerPrefs::Close();
        std::filesystem::remove(file);
        for (auto& e : std::filesystem::directory_iterator(data_.path())) std::filesystem::remove(e.path());
        c.damage(file);
        PlayerPrefs::Close();
        const auto size = std::filesystem::file_size(file);
        engine::testing::LogCapture log;
        PlayerPrefs::SetInt("after", 3);
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
        EXPECT_TRUE(log.Contains("could not be opened")) << log.All();
        EXPECT_EQ(AsideFiles(data_.path()), std::vector<std::uintmax_t>{size});
        EXPECT_EQ(IntegrityOf(file), "ok");
        // Its name says when, in UTC, as a person reads it.
        for (auto& e : std::filesystem::directory_iterator(data_.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.db.unreadable-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.db\.unreadable-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ(-\d+)?)")))
                    << name;
            }
        }
    }
}

// Another connection holding the store's lock is no damage: the open fails with the file and
// the reason, the file is left as it is, and once the lock is gone everything is there.
TEST_F(PlayerPrefsTest, AStoreLockedByAnotherConnectionFailsTheOpenAndIsKept) {
    PlayerPrefs::SetString("progress", "kept");
    PlayerPrefs::Close();
    const auto file = data_.path() / "prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::testing::LogCapture log;
    try {
        PlayerPrefs::Open(data_.path());
        ADD_FAILURE() << "the open should fail while the lock is held";
    } catch (const PlayerPrefsOpenError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(AsideFiles(data_.path()).empty());
    EXPECT_THROW(PlayerPrefs::GetString("progress"), PlayerPrefsOpenError);  // never an empty store
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "kept");
}

// Storage the game may not write to fails the open with the file and the reason, and the
// file is kept: a read-only folder, a read-only folder and file (SQLite would open that one
// read-only without a word), and a save folder that is missing under a read-only parent.
// Checked in a child process that, run as root, gives up its rights first (root writes anywhere).
TEST_F(PlayerPrefsTest, StorageThatCannotBeWrittenFailsTheOpenAndTheFileIsKept) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool fileReadOnly;
        const char* subfolder;  // opened below the read-only folder; empty: the folder itself
        const char* said;       // a part of the error
    };
    const Case cases[] = {
        {"read-only folder", false, "", "prefs.db"},
        {"read-only folder and file", true, "", "Permission denied"},
        {"missing folder under a read-only parent", false, "saves/slot", "Permission denied"},
    };
    PlayerPrefs::SetString("progress", "kept");
    PlayerPrefs::Close();  // never carry an open connection across fork
    const auto file = data_.path() / "prefs.db";
    for (fs::path p = data_.path().parent_path(); p.has_relative_path() && p != "/tmp"; p = p.parent_path())
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = std::string(c.subfolder).empty() ? data_.path() : data_.path() / c.subfolder;
        if (c.fileReadOnly) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(data_.path(), readOnly);
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::string said = "opened";
            try {
                PlayerPrefs::Open(folder);
                PlayerPrefs::SetString("progress", "lost");  // must not get here
            } catch (const PlayerPrefsOpenError& e) {
                said = e.what();
            }
            if (write(pipeFd[1], said.data(), said.size()) < 0) _exit(3);
            _exit(0);
        }
        close(pipeFd[1]);
        std::string said;
        char buf[512];
        for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
        close(pipeFd[0]);
        int status = 0;
        waitpid(child, &status, 0);
        fs::permissions(data_.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_NE(said.find((folder / "prefs.db").string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (!std::string(c.subfolder).empty()) {  // the first folder that could not be made
            EXPECT_NE(said.find("folder " + (data_.path() / "saves").string() + " could not be made"),
                      std::string::npos)
                << said;
        }
        EXPECT_TRUE(AsideFiles(data_.path()).empty());
        EXPECT_EQ(PlayerPrefs::GetString("progress"), "kept");
        PlayerPrefs::Close();
    }
}

// Another process holding the write lock (its write transaction open) does not stop the game:
// writes wait in memory, reads see them, the next write after the lock is gone saves every one
// in order, and a close while the lock is still held names the keys it could not save.
TEST_F(PlayerPrefsTest, WritesToAStoreLockedByAnotherProcessAreKeptAndRetried) {
    PlayerPrefs::SetString("progress", "old");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::Close();
    const auto file = data_.path() / "prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::testing::LogCapture log;
    PlayerPrefs::Open(data_.path());  // readable, so no reason to stop
    PlayerPrefs::SetString("progress", "won");
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("cups", 6);
    PlayerPrefs::SetInt("cups", 7);
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "won");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("cups"), 7);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"progress", "cups"}));
    EXPECT_EQ(PlayerPrefs::PendingKeys(), (std::vector<std::string>{"progress", "gone", "cups"}));
    EXPECT_TRUE(log.Contains("kept in memory")) << log.All();

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    PlayerPrefs::SetInt("cups", 8);  // the next write takes the kept ones with it
    EXPECT_TRUE(PlayerPrefs::PendingKeys().empty());
    EXPECT_TRUE(PlayerPrefs::Close().empty());
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "won");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("cups"), 8);

    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("cups", 9);
    EXPECT_EQ(PlayerPrefs::Close(), std::vector<std::string>{"cups"});
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PlayerPrefs::GetInt("cups"), 8);  // the file as it was, never damaged
    EXPECT_EQ(IntegrityOf(file), "ok");
}

// After a close the file alone holds everything: a copy of prefs.db without its side files
// opens with every key.
TEST_F(PlayerPrefsTest, AfterCloseTheStoreFileAloneIsAWholeBackup) {
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(4000, 'v'));
    EXPECT_TRUE(PlayerPrefs::Close().empty());
    const auto copy = data_.path() / "backup.db";
    std::filesystem::copy_file(data_.path() / "prefs.db", copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 50);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// A process killed while it writes loses nothing whose setter had returned, and the store
// opens cleanly afterwards.
TEST_F(PlayerPrefsTest, KilledWriterLosesNoCompletedWrite) {
    PlayerPrefs::SetString("before", "kept");
    PlayerPrefs::Close();  // never carry an open connection across fork
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        const std::string payload(20000, 'p');
        for (int i = 0;; ++i) {
            PlayerPrefs::SetString("rec" + std::to_string(i), payload + std::to_string(i));
            if (write(pipeFd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipeFd[1]);
    int last = -1, n = 0;
    while (n < 150 && read(pipeFd[0], &last, sizeof last) == sizeof last) ++n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipeFd[0], &last, sizeof last) == sizeof last) {
    }  // acknowledged before death
    close(pipeFd[0]);
    ASSERT_GE(last, 100);

    EXPECT_EQ(IntegrityOf(data_.path() / "prefs.db"), "ok");
    EXPECT_EQ(PlayerPrefs::GetString("before"), "kept");
    const std::string payload(20000, 'p');
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(PlayerPrefs::GetString("rec" + std::to_string(i)), payload + std::to_string(i)) << i;
    PlayerPrefs::SetInt("writable", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("writable"), 1);
}

// Writes that do not wait for the disk (the fuzz targets' setting) still land whole, in the
// open store and in files; the engine's reset makes writes wait again.
TEST_F(PlayerPrefsTest, WritesWithoutSyncStillLandAndTheResetSyncsAgain) {
    PlayerPrefs::SetString("synced", "1");
    StorageSync::Set(false);
    PlayerPrefs::SetString("unsynced", "2");
    File::WriteAllText((data_.path() / "f.txt").string(), "old");
    File::WriteAllText((data_.path() / "f.txt").string(), "new");
    PlayerPrefs::Close();
    PlayerPrefs::SetString("after reopen", "3");
    Engine::Reset();
    EXPECT_TRUE(StorageSync::Enabled());
    PlayerPrefs::SetString("synced again", "4");
    PlayerPrefs::Close();
    EXPECT_EQ(IntegrityOf(data_.path() / "prefs.db"), "ok");
    EXPECT_EQ(PlayerPrefs::GetString("synced"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("unsynced"), "2");
    EXPECT_EQ(PlayerPrefs::GetString("after reopen"), "3");
    EXPECT_EQ(PlayerPrefs::GetString("synced again"), "4");
    EXPECT_EQ(File::ReadAllText((data_.path() / "f.txt").string()), "new");
    for (auto& e : std::filesystem::directory_iterator(data_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// The commit observer hears every commit that reached the file, once, and reads the store as
// the file holds it then; writes kept while another process holds the lock are heard as the
// one commit that saves them all.
TEST_F(PlayerPrefsTest, TheCommitObserverHearsEachCommitThatReachedTheFile) {
    std::vector<std::string> seen;
    PlayerPrefs::SetCommitObserver([&] {
        seen.push_back(std::to_string(PlayerPrefs::GetInt("coins")) + "/" + std::to_string(PlayerPrefs::Keys().size()));
    });
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetString("name", "x");
    PlayerPrefs::DeleteKey("name");
    EXPECT_EQ(seen, (std::vector<std::string>{"5/1", "5/2", "5/1"}));

    PlayerPrefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data_.path() / "prefs.db").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::testing::LogCapture log;
    PlayerPrefs::SetInt("coins", 6);
    PlayerPrefs::SetInt("gems", 1);
    EXPECT_EQ(seen.size(), 3u);  // nothing reached the file
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::SetInt("coins", 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"5/1", "5/2", "5/1", "7/2"}));
    PlayerPrefs::SetCommitObserver({});
    PlayerPrefs::SetInt("coins", 8);
    EXPECT_EQ(seen.size(), 4u);
}

namespace {

// The value of a key as another connection reads the file (what a restart would find).
std::optional<std::string> FileValue(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_blob(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(s, 0);
                value = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

// Writes inside a batch are read back at once by the game, but the file takes them only when
// the outermost batch ends, all in one commit; a delete and a later write of the same key in the
// batch land as the last one says.
TEST_F(PlayerPrefsTest, ABatchReachesTheFileAsOneCommitAtItsOutermostEnd) {
    PlayerPrefs::SetInt("coins", 100);
    const auto file = data_.path() / "prefs.db";
    {
        PlayerPrefsBatch purchase;
        PlayerPrefs::SetInt("coins", 40);
        {
            PlayerPrefsBatch grant;
            PlayerPrefs::SetInt("level", 2);
            PlayerPrefs::SetString("cards", "a");
            PlayerPrefs::DeleteKey("cards");
            PlayerPrefs::SetString("cards", "b");
        }
        EXPECT_TRUE(PlayerPrefs::InBatch());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
        EXPECT_EQ(PlayerPrefs::GetString("cards"), "b");
        EXPECT_EQ(FileValue(file, "coins"), "100");
        EXPECT_EQ(FileValue(file, "level"), std::nullopt);
        PlayerPrefs::Save();  // a save asked for meanwhile commits no half of it
        EXPECT_EQ(FileValue(file, "coins"), "100");
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_TRUE(PlayerPrefs::PendingKeys().empty());
    EXPECT_EQ(FileValue(file, "coins"), "40");
    EXPECT_EQ(FileValue(file, "level"), "2");
    EXPECT_EQ(FileValue(file, "cards"), "b");

    // A batch its holder never ended is committed by the close, not dropped.
    PlayerPrefs::BeginBatch();
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

// A process killed inside a batch leaves none of the batch in the file, and every batch it had
// ended whole: the store holds the state before or after each batch, never between.
TEST_F(PlayerPrefsTest, AKillInsideABatchLeavesAllOfEachEndedBatchAndNoneOfTheOpenOne) {
    PlayerPrefs::SetInt("coins", 1000);
    PlayerPrefs::Close();  // never carry an open connection across fork
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        for (int i = 1;; ++i) {
            PlayerPrefsBatch batch;
            PlayerPrefs::SetInt("coins", 1000 - i);
            for (int k = 0; k < 5; ++k) PlayerPrefs::SetInt("card" + std::to_string(k), i);
            if (i == 30) {  // the last batch: stopped half-way, told, then killed
                if (write(pipeFd[1], &i, sizeof i) != sizeof i) _exit(1);
                for (;;) pause();
            }
        }
    }
    close(pipeFd[1]);
    int at = 0;
    ASSERT_EQ(read(pipeFd[0], &at, sizeof at), static_cast<ssize_t>(sizeof at));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFd[0]);
    EXPECT_EQ(IntegrityOf(data_.path() / "prefs.db"), "ok");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1000 - 29);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(PlayerPrefs::GetInt("card" + std::to_string(k)), 29) << k;
}

// A writer asked for several times in a batch runs once, at its end, and its writes are in the
// batch's commit; outside a batch it runs at once.
TEST_F(PlayerPrefsTest, AWriterAskedForInABatchRunsOnceJustBeforeItsCommit) {
    int runs = 0;
    auto writer = [&runs] {
        ++runs;
        PlayerPrefs::SetInt("document", runs);
    };
    const uint64_t commits = PlayerPrefs::Commits();
    {
        PlayerPrefsBatch batch;
        PlayerPrefs::SetInt("coins", 5);
        for (int i = 0; i < 3; ++i) PlayerPrefs::WriteBeforeCommit("document", writer);
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(PlayerPrefs::Commits(), commits + 1);
    EXPECT_EQ(FileValue(data_.path() / "prefs.db", "document"), "1");
    PlayerPrefs::WriteBeforeCommit("document", writer);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("document"), 2);
}
