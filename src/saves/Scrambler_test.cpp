#include "saves/Scrambler.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>

#include "engine/core/Exceptions.h"
#include "saves/SaveCipherConfig.h"

namespace Tolvern::Saves {
namespace {

class ScramblerTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("TOLVERN_SCRAMBLER_PASS");
        SaveCipherConfig::Reload();
    }
};

// Computed outside this code base (SHA-1 key stream and openssl's AES-256-CBC), so a change
// in the key derivation or the padding shows up here before it strands stored files.
TEST_F(ScramblerTest, MatchesAnIndependentlyComputedCipherText) {
    const std::string plain = "{\"BodySkinID\":3,\"HeadSkinID\":5} \xC3\xA9";
    EXPECT_EQ(Scrambler::Encrypt(plain), "3QR0X7hyAKj8tcnejhh8SpnWMINfSjR7veGLMVDag2BpHwiHS9EYf+CNnsCn1u18");
    EXPECT_EQ(Scrambler::Decrypt("3QR0X7hyAKj8tcnejhh8SpnWMINfSjR7veGLMVDag2BpHwiHS9EYf+CNnsCn1u18"), plain);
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
    // a build configured with another pass phrase cannot read the file
    setenv("TOLVERN_SCRAMBLER_PASS", "ABCDEF", 1);
    SaveCipherConfig::Reload();
    EXPECT_THROW(Scrambler::Decrypt(cipher), engine::CryptographicException);
    EXPECT_EQ(Scrambler::Decrypt(Scrambler::Encrypt("other")), "other");
}

}  // namespace
}  // namespace Tolvern::Saves
