/*
 * Checks both streams through small byte sequences whose positions can be followed by hand. The
 * file test writes and closes a file before reopening it to read, so it also covers access modes,
 * end of file and use after Close. The memory test covers gaps, truncation and a rejected seek.
 */
#include "engine/storage/Stream.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/storage/Path.h"
#include "support/TempDataFolder.h"

using namespace engine;

class StreamTest : public engine::testing::DataFolderTest {};

TEST_F(StreamTest, FileStreamReadsWritesAndSeeks) {
    std::string path = Path::Combine(data_.path().string(), "legacy");
    EXPECT_THROW(FileStream(path, FileMode::Open, FileAccess::Read), FileNotFoundException);
    {
        FileStream f(path, FileMode::Create, FileAccess::Write);
        uint8_t bytes[] = {1, 2, 3, 4, 5};
        // Offset 1 and count 3 select the bytes 2, 3 and 4.
        f.Write(bytes, 1, 3);
        EXPECT_EQ(f.Position(), 3);
        EXPECT_FALSE(f.CanRead());
    }
    FileStream f(path, FileMode::Open, FileAccess::Read);
    EXPECT_EQ(f.Length(), 3);
    uint8_t buf[8] = {};
    EXPECT_EQ(f.Read(buf, 2, 8 - 2), 3);
    EXPECT_EQ(buf[2], 2);
    EXPECT_EQ(buf[4], 4);
    EXPECT_EQ(f.Read(buf, 0, 1), 0);
    EXPECT_EQ(f.Seek(-1, SeekOrigin::End), 2);
    EXPECT_EQ(f.ReadByte(), 4);
    EXPECT_EQ(f.ReadByte(), -1);
    f.Close();
    EXPECT_THROW(f.Position(), IOException);
}

TEST(MemoryStream, GrowsSeeksAndTruncates) {
    MemoryStream m;
    uint8_t b[] = {9, 8, 7};
    m.Seek(2, SeekOrigin::Begin);
    m.Write(b, 0, 3);  // writing past the end fills the gap with zeros
    EXPECT_EQ(m.ToArray(), (std::vector<uint8_t>{0, 0, 9, 8, 7}));
    m.SetLength(3);
    // The write left the position at 5, and SetLength pulled it back to 3.
    EXPECT_EQ(m.Position(), 3);
    EXPECT_EQ(m.ReadByte(), -1);
    EXPECT_THROW(m.Seek(-4, SeekOrigin::Current), IOException);
}
