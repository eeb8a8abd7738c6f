/*
 * Checks the codecs against known results and against damaged input. Base64, SHA-1, AES and the
 * password-derived bytes are compared with fixed vectors, while GZip is checked by a round trip,
 * since its exact packed bytes may differ between zlib builds. The failure cases pin the exception
 * type, and for damaged AES padding also the message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/codec/GZip.h"
#include "engine/core/Exceptions.h"

namespace engine {
namespace {

std::string Hex(const Bytes& b) {
    std::string s;
    // Two digits and the terminator that snprintf writes.
    char buf[3];
    for (uint8_t v : b) {
        std::snprintf(buf, sizeof buf, "%02x", v);
        s += buf;
    }
    return s;
}

Bytes FromHex(std::string_view h) {
    Bytes out;
    // Takes whole pairs only; a last odd digit is dropped.
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\x00", "//4A"},
    };
    for (auto [plain, text] : vectors) {
        // The last vector ends in a zero byte, at which length() would stop, so its size of 3 is
        // given by hand. Its text uses '/', index 63, and bytes above 0x7F.
        std::string p(plain, plain[0] == '\xff' ? 3 : std::char_traits<char>::length(plain));
        EXPECT_EQ(Base64::Encode(p), text);
        Bytes back = Base64::Decode(text);
        EXPECT_EQ(std::string(back.begin(), back.end()), p);
    }
    Bytes spaced = Base64::Decode(" Zm9v\r\nYmFy\t");
    EXPECT_EQ(std::string(spaced.begin(), spaced.end()), "foobar");
}

TEST(Base64, RejectsMalformedText) {
    // In turn: bad length, three padding characters, a character outside the alphabet, padding at
    // the front, padding inside the text, the URL-style '-', and a bad length again.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Zm-v", "Zm9vY"}) {
        EXPECT_THROW(Base64::Decode(bad), FormatException) << bad;
    }
}

TEST(Crypto, Sha1AndAesMatchPublishedVectors) {
    EXPECT_EQ(Hex(Sha1::Hash("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hex(Sha1::Hash("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    Bytes cipher = Aes::EncryptCbc(plain, key, iv);
    ASSERT_EQ(cipher.size(), 32u);  // one block of padding follows a full block
    EXPECT_EQ(Hex(Bytes(cipher.begin(), cipher.begin() + 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Aes::DecryptCbc(cipher, key, iv), plain);
    // An empty plain text still encrypts to one whole block of padding, which decrypts back to
    // nothing.
    EXPECT_EQ(Aes::DecryptCbc(Aes::EncryptCbc({}, key, iv), key, iv), Bytes());
}

TEST(Crypto, DamagedCipherTextThrows) {
    Bytes key(32, 7), iv(16, 1);
    Bytes cipher = Aes::EncryptCbc(ToBytes("some secret text"), key, iv);
    Bytes tampered = cipher;
    // The text is exactly 16 bytes, so the second block holds only padding. Changing one bit of a
    // cipher block scrambles that whole block on decryption, and the padding no longer fits.
    tampered.back() ^= 0x5A;
    try {
        Aes::DecryptCbc(tampered, key, iv);
        ADD_FAILURE() << "no throw";
    } catch (const CryptographicException& e) {
        EXPECT_STREQ(e.what(), "Padding is invalid and cannot be removed.");
    }
    // Leaves 29 bytes, which is not a whole number of blocks.
    EXPECT_THROW(Aes::DecryptCbc(Bytes(cipher.begin(), cipher.end() - 3), key, iv), CryptographicException);
    EXPECT_THROW(Aes::DecryptCbc(cipher, Bytes(32, 8), iv), CryptographicException);
    EXPECT_THROW(Aes::EncryptCbc(cipher, Bytes(5), iv), ArgumentException);
}

TEST(Crypto, PasswordDerivedBytesExtendPastOneHash) {
    // Reference values computed independently from the definition with Python's hashlib.
    EXPECT_EQ(Hex(PasswordDeriveBytes::GetBytes("ABCDEF", "salty", 2, 32)),
              "dee6c939319c3d7f5bc042c1dd92a5c549146d1c8f63dcb1eb306d227cb8b661");
    // Asking for more bytes only extends the stream: the first 32 are those above. 48 bytes take
    // two full hashes and 8 bytes of a third.
    EXPECT_EQ(
        Hex(PasswordDeriveBytes::GetBytes("ABCDEF", "salty", 2, 48)),
        "dee6c939319c3d7f5bc042c1dd92a5c549146d1c8f63dcb1eb306d227cb8b661e84d8d2a9d0213828e215a56516b3cb4");
    // With one iteration the base is the joined password and salt, not yet hashed; 24 bytes take
    // 20 from the first hash and 4 from the second.
    EXPECT_EQ(Hex(PasswordDeriveBytes::GetBytes("ABCDEF", "salty", 1, 24)),
              "f455a94a2e870693b9086f82c00053ff20e4094926ad1a2d");
    EXPECT_THROW(PasswordDeriveBytes::GetBytes("a", "b", 0, 16), ArgumentOutOfRangeException);
}

TEST(GZip, RoundTripsAndRejectsBadStreams) {
    std::string text(5000, 'x');
    text += "tail with ünïcode";
    Bytes packed = GZip::Compress(ToBytes(text));
    // A gzip member has at least a 10-byte header and an 8-byte trailer.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(GZip::Decompress(packed), ToBytes(text));
    // Cuts into the trailer, so the compressed data is complete but its check values are not.
    Bytes truncated(packed.begin(), packed.end() - 6);
    Bytes flipped = packed;
    flipped[packed.size() / 2] ^= 0xFF;
    Bytes crcBroken = packed;
    // The trailer is a 4-byte CRC and a 4-byte length, so the sixth byte from the end lies in the
    // CRC.
    crcBroken[packed.size() - 6] ^= 0x01;
    for (const Bytes& bad : {Bytes(), ToBytes("plain text"), truncated, flipped, crcBroken}) {
        EXPECT_THROW(GZip::Decompress(bad), IOException);
    }
    EXPECT_THROW(GZip::Decompress(packed, 100), IOException);  // over the size cap
}

}  // namespace
}  // namespace engine
