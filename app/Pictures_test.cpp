#include "app/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// A border where two teams' paint meets: the stored code climbs from red's to blue's through
// green's (as a match leaves it: 27, 34, 41, 49, 54, 58), so texels in the climb sit within
// reach of green's code. Every texel of it shows red or blue, never green, though green has
// paint of its own elsewhere in the picture, and the border splits once.
TEST(MaskPicture, ABorderShowsOneOfItsTwoTeamsNeverAThirdTeamWithPaintElsewhere) {
    const Rgb red = {220, 30, 30}, green = {30, 200, 60}, blue = {40, 60, 230};
    const std::vector<TeamInk> inks = {{{20, 0, 0}, red}, {{40, 0, 0}, green}, {{60, 0, 0}, blue}};
    // Columns: red, the climb, blue, a gap, green's own paint.
    const std::vector<std::uint8_t> codes = {20, 20, 20, 20, 27, 34, 41, 49, 54, 58, 60, 60, 60, 60, 0, 40, 40, 40, 40, 40};
    constexpr int kBorderEnd = 14, kGap = 14;
    const int w = static_cast<int>(codes.size()), h = 5;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (std::uint8_t c : codes) rgba.insert(rgba.end(), {c, 0, 0, static_cast<std::uint8_t>(c ? 255 : 0)});
    const auto out = ColourMask(w, h, rgba.data(), inks);
    auto shown = [&](const std::vector<std::uint8_t>& picture, int x, int y) {
        const std::uint8_t* o = picture.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Rgb{o[0], o[1], o[2]};
    };
    for (int y = 0; y < h; ++y) {
        int changes = 0;
        for (int x = 0; x < w; ++x) {
            if (x < kBorderEnd) {
                EXPECT_TRUE(shown(out, x, y) == red || shown(out, x, y) == blue) << "texel " << x << "," << y;
                if (x > 0) changes += shown(out, x, y) != shown(out, x - 1, y);
            } else {
                EXPECT_EQ(shown(out, x, y), x == kGap ? kFloorColour : green) << x;
            }
        }
        EXPECT_EQ(shown(out, 0, y), red);
        EXPECT_EQ(shown(out, kBorderEnd - 1, y), blue);
        EXPECT_EQ(changes, 1) << y;
    }
    // A team left out (no paint in the result line) never shows: its own region takes a team given.
    const auto without = ColourMask(w, h, rgba.data(), {inks[0], inks[2]});
    for (int x = 0; x < w; ++x) EXPECT_NE(shown(without, x, 2), green) << x;
    EXPECT_EQ(shown(without, 17, 2), blue);
}

// Only the teams with paint in the result line are shown and named, with their shares as it
// prints them; a share that prints as 0.0 % (none, or a few texels) leaves its team out.
TEST(MaskPicture, OnlyTeamsWithPaintInTheResultLineAreShownAndNamed) {
    const std::vector<TeamInk> all = {{{20, 0, 0}, {1, 1, 1}}, {{40, 0, 0}, {2, 2, 2}}, {{60, 0, 0}, {3, 3, 3}}, {{80, 0, 0}, {4, 4, 4}}};
    std::vector<TeamInk> shown;
    const std::vector<float> shares = {0.452f, 0.0f, 0.0004f, 0.5476f};
    const auto legend = PictureTeams(all, &shares, shown);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].text, "Team1 45.2%");
    EXPECT_EQ(legend[1].text, "Team4 54.8%");
    EXPECT_EQ(legend[1].colour, all[3].colour);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].code, all[0].code);
    EXPECT_EQ(shown[1].code, all[3].code);
    // No territory count (royal battle): every team, by name.
    const auto everyone = PictureTeams(all, nullptr, shown);
    ASSERT_EQ(everyone.size(), 4u);
    EXPECT_EQ(everyone[2].text, "Team3");
    EXPECT_EQ(shown.size(), 4u);
}

// The legend goes below the picture, which stays as it was: one swatch in each team's colour and
// its text in dark ink on a light band; entries that do not fit one line go onto the next.
TEST(MaskPicture, TheLegendNamesEachTeamBesideItsColourBelowThePicture) {
    const int w = 200;
    int h = 10;
    const std::vector<std::uint8_t> picture(static_cast<size_t>(w) * 10 * 4, 7);
    const std::vector<LegendEntry> legend = {{{220, 30, 30}, "Team1 45.2%"}, {{40, 60, 230}, "Team4 54.8%"}};
    const auto out = WithLegend(w, h, picture, legend);
    ASSERT_GT(h, 10);
    ASSERT_EQ(out.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), out.begin()));
    std::map<Rgb, int> colours;
    for (size_t i = picture.size(); i < out.size(); i += 4) ++colours[{out[i], out[i + 1], out[i + 2]}];
    EXPECT_GT(colours[(Rgb{220, 30, 30})], 100);
    EXPECT_GT(colours[(Rgb{40, 60, 230})], 100);
    EXPECT_GT(colours[(Rgb{40, 40, 40})], 200);  // the swatches' frames and the text
    EXPECT_EQ(colours.size(), 4u);              // and the band
    int one = 10;
    WithLegend(w, one, picture, {legend[0]});
    EXPECT_LT(one, h);  // two entries take two lines at this width
    int none = 10;
    EXPECT_EQ(WithLegend(w, none, picture, {}), picture);
    EXPECT_EQ(none, 10);
}

}  // namespace
}  // namespace Tolvern::App
