#include "app/Pictures.h"

#include <gtest/gtest.h>

namespace Tolvern::App {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// One row of mask texels (red code, coverage) through ColourMask; the shown colour of each.
std::vector<Rgb> Row(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& texels, const std::vector<TeamInk>& inks) {
    std::vector<std::uint8_t> rgba;
    for (auto [red, alpha] : texels) rgba.insert(rgba.end(), {red, 0, 0, alpha});
    auto out = ColourMask(static_cast<int>(texels.size()), 1, rgba.data(), inks);
    std::vector<Rgb> shown;
    for (size_t i = 0; i < out.size(); i += 4) {
        EXPECT_EQ(out[i + 3], 255);
        shown.push_back({out[i], out[i + 1], out[i + 2]});
    }
    return shown;
}

// Paint shows in its team's colour over the floor by its coverage; where two teams' codes
// blend at an edge the texel takes the nearer of those two, never the team whose code the
// blend happens to hit; a region of that team's own code stays its own.
TEST(MaskPicture, TexelsShowTheirTeamsColourAndEdgesNeverAThirdTeam) {
    const Rgb red = {220, 30, 30}, green = {30, 200, 60}, blue = {40, 60, 230};
    const std::vector<TeamInk> inks = {{{20, 0, 0}, red}, {{40, 0, 0}, green}, {{60, 0, 0}, blue}};
    EXPECT_EQ(Row({{20, 255}, {20, 255}, {45, 255}, {60, 255}, {60, 255}}, inks),
              (std::vector<Rgb>{red, red, blue, blue, blue}));
    EXPECT_EQ(Row({{20, 255}, {20, 255}, {39, 255}, {58, 255}, {60, 255}}, inks),  // the blend hits green's code
              (std::vector<Rgb>{red, red, red, blue, blue}));
    EXPECT_EQ(Row({{20, 255}, {20, 255}, {28, 255}, {40, 255}, {40, 255}}, inks),
              (std::vector<Rgb>{red, red, red, green, green}));
    const auto half = Row({{0, 0}, {20, 128}}, inks);
    EXPECT_EQ(half[0], kFloorColour);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(half[1][c], (kFloorColour[c] + red[c]) / 2.0, 1.0) << c;
    EXPECT_EQ(Row({{20, 255}}, {}), std::vector<Rgb>{kFloorColour});  // no team known: the floor
}

}  // namespace
}  // namespace Tolvern::App
