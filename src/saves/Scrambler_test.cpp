#include "saves/Scrambler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Exceptions.h"

namespace Tolvern::Saves {
namespace {

class ScramblerTest : public ::testing::Test {
protected:
    void TearDown() override { Scrambler::ResetSettings(); }
};

// Computed outside this code base (SHA-1 key stream and openssl's AES-256-CBC), so a change
// in the key derivation or the padding shows up here before it strands stored files.
TEST_F(ScramblerTest, MatchesAnIndependentlyComputedCipherText) {
    const std::string plain = "{\"BodySkinID\":3,\"HeadSkinID\":5} \xC3\xA9";
    EXPECT_EQ(Scrambler::Encrypt(plain), "6iDaCIrFdfMqViY6P6i4SjpbhUwIXBydBsBMyZ0ZE6xR8DUGv3gWK66/ZT4vEMYd");
    EXPECT_EQ(Scrambler::Decrypt("6iDaCIrFdfMqViY6P6i4SjpbhUwIXBydBsBMyZ0ZE6xR8DUGv3gWK66/ZT4vEMYd"), plain);
}

TEST_F(ScramblerTest, RoundTripsAnyTextAndKeepsEmptyTextEmpty) {
    for (std::string text : std::vector<std::string>{"a", "True", "(0.0, -1.0, 0.0)", "保存数据 日本語",
                                                     std::string(1000, 'x')}) {
        std::string cipher = Scrambler::Encrypt(text);
        EXPECT_NE(cipher, text);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(Scrambler::Decrypt(cipher), text);
    }
    EXPECT_EQ(Scrambler::Encrypt(""), "");
    EXPECT_EQ(Scrambler::Decrypt(""), "");
}

TEST_F(ScramblerTest, DamagedOrForeignTextThrowsToTheCaller) {
    std::string cipher = Scrambler::Encrypt("some record");
    EXPECT_THROW(Scrambler::Decrypt("not base64!"), engine::FormatException);
    Scrambler::Settings other;
    other.pass = "ABCDEF";
    Scrambler::Configure(other);
    EXPECT_THROW(Scrambler::Decrypt(cipher), engine::CryptographicException);
}

TEST_F(ScramblerTest, SettingsMustHaveTheStoredFormsShape) {
    struct Case {
        const char* pass;
        const char* salt;
        const char* iv;
        bool ok;
    } cases[] = {
        {"QWERTY", "abcde", "0123456789abcdef", true},
        {"QWERTy", "abcde", "0123456789abcdef", false},  // pass phrase: upper case only
        {"QWERT", "abcde", "0123456789abcdef", false},
        {"QWERTY", "abc1e", "0123456789abcdef", false},  // salt: letters only
        {"QWERTY", "abcde", "0123456789abcde", false},   // vector: 16 characters
        {"QWERTY", "abcde", "0123456789abcde\n", false},
    };
    for (const Case& c : cases) {
        Scrambler::Settings s;
        s.pass = c.pass;
        s.salt = c.salt;
        s.initVec = c.iv;
        if (c.ok) {
            EXPECT_NO_THROW(Scrambler::Configure(s)) << c.pass << " " << c.salt;
            EXPECT_EQ(Scrambler::Current().pass, c.pass);
        } else {
            EXPECT_THROW(Scrambler::Configure(s), engine::ArgumentException) << c.pass << " " << c.salt;
        }
    }
    Scrambler::ResetSettings();
    EXPECT_EQ(Scrambler::Current().pass, Scrambler::Settings().pass);
}

}  // namespace
}  // namespace Tolvern::Saves
