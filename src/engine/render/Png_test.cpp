/*
 * Checks that pixels survive encoding and decoding unchanged, in memory and through a file, and
 * that unusable input gives false or an empty result.
 */
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Debug.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

TEST(PngTest, EncodeDecodeRoundTripKeepsEveryByte) {
    const int w = 5, h = 3;
    std::vector<std::uint8_t> px(w * h * 4);
    // Gives 11, 48, 85 and so on, modulo 256. As 37 is odd, all 60 bytes differ, so swapped
    // channels or rows would show.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::vector<std::uint8_t> bytes = Png::Encode(w, h, px.data());
    ASSERT_FALSE(bytes.empty());
    PngImage img;
    ASSERT_TRUE(Png::Decode(bytes.data(), bytes.size(), img));
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
    EXPECT_EQ(img.rgba, px);

    testing::TempDataFolder dir;
    auto path = dir.path() / "roundtrip.png";
    ASSERT_TRUE(Png::WriteFile(path.string(), w, h, px.data()));
    PngImage fromFile;
    ASSERT_TRUE(Png::ReadFile(path.string(), fromFile));
    EXPECT_EQ(fromFile.rgba, px);
}

TEST(PngTest, BadInputIsRefusedWithoutCrashing) {
    // The refused decodes and reads below log warnings, so console output stays off until the end
    // of the test.
    Debug::SetConsoleOutput(false);
    PngImage img;
    // Seven bytes, fewer than the eight of a PNG signature.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Png::Decode(junk, sizeof(junk), img));
    EXPECT_FALSE(Png::Decode(nullptr, 0, img));
    // A valid file cut short.
    std::vector<std::uint8_t> px(16 * 16 * 4, 200);
    std::vector<std::uint8_t> bytes = Png::Encode(16, 16, px.data());
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(Png::Decode(bytes.data(), bytes.size(), img));
    EXPECT_FALSE(Png::ReadFile("/nonexistent/dir/x.png", img));
    // The pixel pointer is valid, so the zero width alone causes the refusal.
    EXPECT_TRUE(Png::Encode(0, 4, px.data()).empty());
    Debug::SetConsoleOutput(true);
}

}  // namespace
}  // namespace engine
