/*
 * Pins down the app's helpers around a match: file names for paint masks, the lookup of modes by
 * flag, the PNGs themselves and the text of a result. The naming, mode and result tests pass plain
 * values and compare the returned text or pointer. The mask test builds a small scene, lets
 * WriteMasks go through the naming to the disk, and reads a picture back. Expected strings are
 * compared whole, so changing a file name or a console line means changing it here too.
 */
#include "app/MatchRun.h"

#include <filesystem>

#include "engine/math/Color.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "paint/PaintableObject.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"
#include "support/TempDataFolder.h"

namespace Tolvern::App {
namespace {

// Characters are cleaned byte by byte: the five Cyrillic letters take two bytes each in UTF-8 and
// so give ten underscores. A name that starts with a dot gets '_' in front and keeps the dot, so
// ".hidden" becomes "_.hidden", and an empty path still yields "_".
TEST(MaskFileNames, StayInsideTheirFolderAndNeverCollide) {
    const struct {
        const char* path;
        const char* file;
    } cases[] = {
        {"Level/Platforms/Floor_01", "Level__Platforms__Floor_01.png"},
        {"../../etc/passwd", "_..__..__etc__passwd.png"},
        {"..", "_...png"},
        {".hidden", "_.hidden.png"},
        {"", "_.png"},
        {"Bridge (1)/Wall*?", "Bridge__1___Wall__.png"},
        {"A\\B\nC", "A_B_C.png"},
        {"Плита", "__________.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh set for each case, so that no name gets a "-2" because of an earlier row.
        std::set<std::string> taken;
        const std::string name = MaskFileName(c.path, taken);
        EXPECT_EQ(name, c.file);
        EXPECT_EQ(name.find('/'), std::string::npos);
        // Asks the platform's own path rules as well: if the name had a directory part, filename()
        // would return less than the whole.
        EXPECT_EQ(std::filesystem::path(name).filename().string(), name);
    }
    // Two paintables of one path (or paths that clean up alike) get two files.
    std::set<std::string> taken;
    EXPECT_EQ(MaskFileName("Level/Floor", taken), "Level__Floor.png");
    EXPECT_EQ(MaskFileName("Level/Floor", taken), "Level__Floor-2.png");
    // "Floo?" and "Floo*" differ as paths but both clean up to "Level__Floo_", so the second needs
    // the suffix: the comparison with `taken` has to come after the cleaning.
    EXPECT_EQ(MaskFileName("Level/Floo?", taken), "Level__Floo_.png");
    EXPECT_EQ(MaskFileName("Level/Floo*", taken), "Level__Floo_-2.png");
    // A very long name is cut, still with its extension.
    std::set<std::string> one;
    // The cut counts the name without its extension: 120 characters stay and ".png" makes 124.
    EXPECT_EQ(MaskFileName(std::string(500, 'x'), one), std::string(120, 'x') + ".png");
}

TEST(AppModes, EveryModeHasItsFlagAndScriptAndUnknownOnesAreRefused) {
    // Stops the test on a null result, which the next line would dereference.
    ASSERT_NE(ModeByFlag("team-brawl"), nullptr);
    EXPECT_EQ(ModeByFlag("team-brawl")->mode, GameMode::TeamBrawl);
    EXPECT_EQ(ModeByFlag("royal-battle")->mode, GameMode::RoyalBattle);
    EXPECT_EQ(ModeByFlag("deathmatch")->mode, GameMode::Deathmatch);
    EXPECT_EQ(ModeByFlag("tutorial")->mode, GameMode::Tutorial);
    // The session starts with the tutorial and, alone of the modes, plays on past a result.
    ASSERT_NE(ModeByFlag("first-session"), nullptr);
    EXPECT_EQ(ModeByFlag("first-session")->mode, GameMode::Tutorial);
    EXPECT_TRUE(ModeByFlag("first-session")->session);
    EXPECT_FALSE(ModeByFlag("tutorial")->session);
    // The flag has to match exactly: the enumerator's spelling is no flag, and an empty one does
    // not fall back to a default mode.
    EXPECT_EQ(ModeByFlag("TeamBrawl"), nullptr);
    EXPECT_EQ(ModeByFlag(""), nullptr);
}

// The mask test creates game objects and textures, so it runs on the engine's fixture; the other
// tests here are plain ones.
class MaskPictures : public engine::testing::EngineTest {};

TEST_F(MaskPictures, EachPaintableWritesItsShownMaskTopRowFirstUnderItsPath) {
    engine::testing::TempDataFolder folder;
    auto* level = engine::GameObject::Create("Level");
    engine::testing::PaintSurface a(16, 8, 1, 0, "Floor");
    engine::testing::PaintSurface b(16, 8, 1, 0, "Floor");  // a sibling of the same name
    // Under one parent both surfaces have the path "Level/Floor", which forces the second file
    // name checked at the end.
    a.go->transform()->SetParent(level->transform());
    b.go->transform()->SetParent(level->transform());
    for (auto* s : {&a, &b}) {
        s->go->AddComponent<PaintableObject>()->Init();
        s->paintable->CreateTextures();
    }
    // One texel in the bottom-left corner of the shown mask.
    a.paintable->GetMaskTexture(2)->WriteTexel(0, 0, engine::Color(1, 0, 0, 1));

    const auto out = folder.path() / "masks";
    EXPECT_EQ(WriteMasks(out), 2);
    engine::PngImage image;
    ASSERT_TRUE(engine::Png::ReadFile((out / "Level__Floor.png").string(), image));
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    // The mask's row 0 is its bottom row, while the PNG starts with the top one. In the 8x8
    // picture the bottom-left texel is therefore 7 * 8 = 56 texels in, at byte 224 with four bytes
    // per texel.
    const size_t bottomLeft = static_cast<size_t>(7 * 8) * 4;
    EXPECT_EQ(image.rgba[bottomLeft], 255);
    EXPECT_EQ(image.rgba[0], 0);  // the top-left texel is clear
    // The red texel belongs to `a` and is expected in the name without a suffix, so the first
    // surface has to be written first.
    EXPECT_TRUE(std::filesystem::exists(out / "Level__Floor-2.png"));
}

TEST(MatchResultLines, ShowTheReportTheSharesTheWinnerDeathmatchScoresAndARoyalBattlesPlace) {
    Territory t;
    // The shares are printed because `counted` is set; the deathmatch below leaves it false and
    // gets scores alone. The shares are exact binary fractions, so 0.125 prints as 12.5% with no
    // rounding in play.
    t.counted = true;
    t.shares = {0.5f, 0.25f, 0.125f, 0.125f};
    // Teams count from 0 here and from 1 in the text: winner 0 is printed as Team1.
    t.winner = 0;
    EXPECT_EQ(ResultLines(MatchEnd{true, "more_paint", GameMode::TeamBrawl, 0, 0, 1}, t, 0),
              (std::vector<std::string>{"[result] TeamBrawl: win, reason more_paint",
                                        "[result] territory Team1 50.0%, Team2 25.0%, Team3 12.5%, Team4 12.5%",
                                        "[result] winner Team1"}));
    Territory dm;
    dm.scores = {8, 3, 0, 5};
    EXPECT_EQ(ResultLines(MatchEnd{true, "team_win", GameMode::Deathmatch, 0, 0, 1}, dm, 0),
              (std::vector<std::string>{"[result] Deathmatch: win, reason team_win",
                                        "[result] scores Team1 8, Team2 3, Team3 0, Team4 5"}));
    // The three numbers in MatchEnd come out as tokens 3, boxes 2 and place 6, while the cups are
    // a separate argument and may be negative. The empty Territory adds no line.
    EXPECT_EQ(ResultLines(MatchEnd{false, "player_dead", GameMode::RoyalBattle, 3, 2, 6}, Territory{}, -2),
              (std::vector<std::string>{"[result] RoyalBattle: loss, reason player_dead",
                                        "[result] place 6, cups -2, tokens 3, boxes 2"}));
}

// The bar decides only the timer's ending; a tower ending names the team left standing, and the
// player's fallen tower or a left match names none.
TEST(MatchResultLines, ATeamBrawlsWinnerFollowsHowItEnded) {
    struct Case {
        const char* reason;
        std::optional<int> winner;
    } cases[] = {
        {"more_paint", 3}, {"less_paint", 3}, {"destroy_all_towers", 1},
        {"player_tower_destroyed", std::nullopt}, {"leave_match", std::nullopt}, {"no_connection", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The bar's leader (3) and the player's team (1) differ, so the result shows which of the
        // two was used.
        EXPECT_EQ(TeamBrawlWinner(c.reason, 3, 1), c.winner);
    }
}

}  // namespace
}  // namespace Tolvern::App
