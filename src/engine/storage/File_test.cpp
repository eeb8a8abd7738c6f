/*
 * Checks the file and folder helpers against real files in the fixture's data folder: decoding by
 * byte-order mark, whole-file replacement, the exception types and recursive folder creation. Each
 * test builds its paths with In, so its files stay under that folder.
 */
#include "engine/storage/File.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "support/TempDataFolder.h"

using namespace engine;

class FileTest : public engine::testing::DataFolderTest {
protected:
    std::string In(const char* name) { return Path::Combine(Application::persistentDataPath(), name); }
};

// GetParent returns empty above the root, so four non-empty results need a data folder at least
// four levels deep.
TEST_F(FileTest, DataFolderIsTheTestFolderAndDeepEnough) {
    EXPECT_EQ(Application::persistentDataPath(), data_.path().string());
    std::string p = Application::persistentDataPath();
    for (int i = 0; i < 4; ++i) {
        p = Directory::GetParent(p);
        EXPECT_FALSE(p.empty()) << "parent " << i;
    }
}

TEST_F(FileTest, TextDecodingByByteOrderMark) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
    };
    const std::string ja = "日本";  // U+65E5 U+672C
    // In the pair case the bytes 3D D8 00 DE are the units D83D DE00, which combine to U+1F600.
    // The lone surrogate case stops after D83D and so yields U+FFFD, EF BF BD in UTF-8.
    const Case cases[] = {
        {"no mark", {'a', 'b'}, "ab"},
        {"utf-8 mark", {0xEF, 0xBB, 0xBF, 'a'}, "a"},
        {"utf-16 le", {0xFF, 0xFE, 0xE5, 0x65, 0x2C, 0x67}, ja},
        {"utf-16 be", {0xFE, 0xFF, 0x65, 0xE5, 0x67, 0x2C}, ja},
        {"utf-16 le pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"utf-16 lone surrogate", {0xFF, 0xFE, 0x3D, 0xD8}, "\xEF\xBF\xBD"},
        {"utf-32 le", {0xFF, 0xFE, 0x00, 0x00, 0xE5, 0x65, 0, 0}, "日"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        // The cases share one file name, so each write also replaces the previous case's content.
        File::WriteAllBytes(In("t.txt"), c.bytes);
        EXPECT_EQ(File::ReadAllText(In("t.txt")), c.text) << c.name;
    }
}

TEST_F(FileTest, WriteReadDeleteAndErrors) {
    File::WriteAllText(In("a.json"), "{\"é\":1}");
    EXPECT_EQ(File::ReadAllBytes(In("a.json")).front(), '{');  // no byte-order mark written
    EXPECT_EQ(File::ReadAllText(In("a.json")), "{\"é\":1}");
    File::WriteAllText(In("a.json"), "x");  // replaces whole
    EXPECT_EQ(File::ReadAllText(In("a.json")), "x");
    EXPECT_TRUE(File::Exists(In("a.json")));
    File::Delete(In("a.json"));
    File::Delete(In("a.json"));  // missing is fine
    EXPECT_FALSE(File::Exists(In("a.json")));
    EXPECT_THROW(File::ReadAllText(In("a.json")), FileNotFoundException);
    // The temporary file goes in the target's folder, so a missing folder already fails at its
    // creation.
    EXPECT_THROW(File::WriteAllText(In("no/such/dir/x"), "x"), IOException);
    // No temporary file is left behind by a completed or a failed write.
    for (auto& e : std::filesystem::directory_iterator(data_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(FileTest, CreateDirectoryIsRecursive) {
    std::string deep = In("a/b/c");
    Directory::CreateDirectory(deep);
    // The repeat shows that an existing folder is no error.
    Directory::CreateDirectory(deep);
    EXPECT_TRUE(Directory::Exists(deep));
    File::WriteAllText(Path::Combine(deep, "f"), "1");
    // "f" is a regular file, so no folder can be made beneath it.
    EXPECT_THROW(Directory::CreateDirectory(Path::Combine(deep, "f/g")), IOException);
}
