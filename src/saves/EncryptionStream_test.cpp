/*
 * Checks the XOR stream over in-memory files whose bytes equal their index, so an expected byte is
 * simply index ^ key byte. The tests follow the key offset through reads, positioning and a write,
 * using the three stream classes interchangeably.
 */
#include "saves/EncryptionStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace Tolvern::Saves {
namespace {

const std::vector<uint8_t> kKey = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87};

std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(EncryptionStream, ReadsUseTheKeyStreamInOrder) {
    engine::MemoryStream file(Counting(16));
    EncryptionStream2 s(file, kKey);
    s.SetPosition(0);
    uint8_t buf[8] = {};
    EXPECT_EQ(s.Read(buf, 0, 3), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buf[i], i ^ kKey[i]);
    // The second read goes on at key byte 3, because the offset carries over between calls.
    EXPECT_EQ(s.Read(buf, 0, 2), 2);
    EXPECT_EQ(buf[0], 3 ^ kKey[3]);
    EXPECT_EQ(buf[1], 4 ^ kKey[4]);
}

TEST(EncryptionStream, ReadDeciphersOnlyTheRequestedRange) {
    engine::MemoryStream file(Counting(16));
    EncryptionStream1 s(file, kKey);
    s.SetPosition(0);
    // The 0xAA bytes on both sides of the range show that nothing outside buf[2] to buf[5] is
    // changed.
    uint8_t buf[8] = {0xAA, 0xAA, 0, 0, 0, 0, 0xAA, 0xAA};
    EXPECT_EQ(s.Read(buf, 2, 4), 4);
    EXPECT_EQ(buf[0], 0xAA);
    EXPECT_EQ(buf[1], 0xAA);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buf[2 + i], i ^ kKey[i]);
    EXPECT_EQ(buf[6], 0xAA);
    EXPECT_EQ(buf[7], 0xAA);
}

TEST(EncryptionStream, PositionResetsTheKeyOffsetButSeekDoesNot) {
    engine::MemoryStream file(Counting(32));
    EncryptionStream3 s(file, kKey);
    // Position 10 gives key index 10 mod 8 = 2. After one byte the offset is 11; Seek moves the
    // data to 20 but the key stays at 11 mod 8 = 3.
    s.SetPosition(10);
    uint8_t b = 0;
    s.Read(&b, 0, 1);
    EXPECT_EQ(b, 10 ^ kKey[2]);
    s.Seek(20, engine::SeekOrigin::Begin);
    EXPECT_EQ(s.KeyOffset(), 11);
    s.Read(&b, 0, 1);
    EXPECT_EQ(b, 20 ^ kKey[11 % 8]);
    EXPECT_EQ(s.Length(), 32);
    EXPECT_EQ(s.Position(), 21);
}

TEST(EncryptionStream, WriteEnciphersInPlaceAndRoundTrips) {
    engine::MemoryStream file;
    std::vector<uint8_t> data = Counting(12);
    {
        EncryptionStream2 w(file, kKey);
        w.Write(data.data(), 0, static_cast<int>(data.size()));
    }
    // Byte 9 meets key index 9 mod 8 = 1.
    EXPECT_EQ(data[9], 9 ^ kKey[1]);  // the caller's buffer changed
    EXPECT_EQ(file.ToArray(), data);
    EncryptionStream2 r(file, kKey);
    r.SetPosition(0);
    std::vector<uint8_t> back(12);
    EXPECT_EQ(r.Read(back.data(), 0, 12), 12);
    EXPECT_EQ(back, Counting(12));
}

}  // namespace
}  // namespace Tolvern::Saves
