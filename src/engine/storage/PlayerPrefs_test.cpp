#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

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

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndANewStoreStarts) {
    PlayerPrefs::Close();
    {
        std::ofstream junk(data_.path() / "prefs.db", std::ios::binary);
        junk << std::string(8192, '\x5a');
    }
    engine::testing::LogCapture log;
    PlayerPrefs::SetInt("after", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
    EXPECT_TRUE(log.Contains("could not be opened"));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(data_.path()))
        if (e.path().filename().string().starts_with("prefs.db.unreadable-")) {
            ++aside;
            EXPECT_EQ(std::filesystem::file_size(e.path()), 8192u);
        }
    EXPECT_EQ(aside, 1);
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
