/*
 * Drives paint from the platform and environment calls down to what they leave behind: mask
 * texels, wave texels, grid cells and raised events. The manager starts disabled, so a test
 * enables it before expecting texture paint, and steps a frame before reading a texture. Grid
 * cells need neither. Switching the manager off also drops the platform's registration with the
 * counter, so tests that restart it register the platform again first. Further tests cover death
 * rings, a stored picture and the release of textures.
 */
#include "paint/PaintManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "match/ITower.h"
#include "match/PlayerPoint.h"
#include "support/LogCapture.h"
#include "support/PaintLevel.h"

namespace Tolvern {
namespace {

using engine::Color;
using engine::Vector3;

// What an unpainted mask texel reads as, with alpha zero as well.
const Color kNone(0, 0, 0, 0);

class PaintManagerTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        // A circle has one point, so it is stored as both ends and shares the record type with
        // lines.
        manager->_onPaintCircle.AddListener([this](Team t, Vector3 p, float r) { circles.push_back({t, p, p, r}); });
        manager->_onPaintLine.AddListener(
            [this](Team t, Vector3 a, Vector3 b, float r) { lines.push_back({t, a, b, r}); });
        // Full hardness gives a sharp edge, so a texel can be compared exactly with the mask
        // colour or with no paint.
        stats.Hardness = 1;
    }
    struct Raised {
        Team team;
        Vector3 a, b;
        float radius;
    };
    bool FourEnabled() const {
        return color->enabled() && waves->enabled() && death->enabled() && counter->enabled();
    }
    // Not the opposite of FourEnabled: when only some components are on, both return false, so a
    // partial switch fails either check.
    bool NoneEnabled() const {
        return !color->enabled() && !waves->enabled() && !death->enabled() && !counter->enabled();
    }

    Weapon::WeaponProps stats;
    std::vector<Raised> circles, lines;
};

TEST_F(PaintManagerTest, SwitchesTheFourPaintComponentsTogether) {
    EXPECT_FALSE(manager->enabled());  // created disabled, until a match starts
    EXPECT_TRUE(NoneEnabled());
    // The static painter is already set while the manager is still disabled.
    EXPECT_EQ(PaintManager::ColorPainter(), color);
    EXPECT_EQ(PaintManager::Instance(), manager);

    Enable();
    EXPECT_TRUE(FourEnabled());
    EXPECT_TRUE(waves->HasBatch(floor->paintable));
    EXPECT_FALSE(waves->HasBatch(side->paintable));  // only walkable surfaces get waves
    platform->DrawCircle(stats, Team::Team2, {5, 0, 7}, {5, 0, 7}, 2.5f);
    StepFrame();
    // Proves there are cells to lose; otherwise the zero after switching off would mean nothing.
    ASSERT_GT(CellsWith(2), 0);

    // Switching off clears the level's paint state: wave batches, counter registrations, grids.
    manager->SetEnabled(false);
    EXPECT_TRUE(NoneEnabled());
    EXPECT_FALSE(waves->HasBatch(floor->paintable));
    EXPECT_FALSE(counter->IsRegistered(platform));
    EXPECT_EQ(CellsWith(2), 0);

    // The next match registers its paintables again before switching on.
    counter->AddPaintale(platform);
    Enable();
    EXPECT_TRUE(FourEnabled());
    EXPECT_TRUE(waves->HasBatch(floor->paintable));
}

// The counter ignores a repeat, while the painters throw on one. Callers may therefore register a
// platform with the counter freely, but must go through the manager only once per surface.
TEST_F(PaintManagerTest, RegisteringAPaintableTwiceWithTheCounterDoesNothing) {
    counter->AddPaintale(platform);  // already registered by the level
    Enable();
    EXPECT_TRUE(counter->IsRegistered(platform));
    // Each painter holds it once: a second registration through the manager is refused.
    EXPECT_THROW(manager->AddPaintable(floor->paintable), engine::ArgumentException);
}

TEST_F(PaintManagerTest, ACircleOnAPlatformReachesMaskWaveAndGridButOnlyTheMaskElsewhere) {
    Enable();
    // With cells 2 units wide, p falls in row 5.1 / 2 = 2 and column 7.1 / 2 = 3. The point q lies
    // on the ledge, whose lookups are shifted by kWorld.
    const Vector3 p(5.1f, 0, 7.1f), q(24.1f, 0, 8.1f);
    platform->DrawCircle(stats, Team::Team2, p, p, 2.5f);
    environment->DrawCircle(stats, Team::Team2, q, q, 2.5f);
    StepFrame();

    const Color mask = MaskColor(Team::Team2);
    EXPECT_EQ(MaskAt(*floor, p), mask);
    // 2.3 is just inside the radius of 2.5 and 2.8 just outside, which pins the edge from both
    // sides.
    EXPECT_EQ(MaskAt(*floor, p + Vector3(2.3f, 0, 0)), mask);
    EXPECT_EQ(MaskAt(*floor, p + Vector3(2.8f, 0, 0)), kNone);
    EXPECT_EQ(MaskAt(*side, q, kWorld), mask);
    EXPECT_EQ(MaskAt(*side, q + Vector3(0, 0, 2.8f), kWorld), kNone);

    EXPECT_GT(WaveAt(*floor, p).r, 0.5f);
    EXPECT_EQ(WaveAt(*floor, p + Vector3(0, 0, 4)).r, 0.0f);
    EXPECT_EQ(WaveAt(*side, q - Vector3(kWorld, 0, 0)).r, 0.0f);  // the ledge has no waves

    // Radius 2.5 marks the 3 x 3 cells around cell (2, 3).
    EXPECT_EQ(CellsWith(2), 9);
    for (int i = 1; i <= 3; ++i)
        for (int j = 2; j <= 4; ++j) EXPECT_EQ(Grid().Item(i, j), 2) << i << "," << j;
    // Swimming depends on the team whose code is in the cell, so the same point refuses another
    // team.
    EXPECT_TRUE(platform->CanSwimOnPoint(Team::Team2, p));
    EXPECT_FALSE(platform->CanSwimOnPoint(Team::Team1, p));

    // Both surfaces report through the same event, in call order, although only the platform has
    // waves and a grid.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].team, Team::Team2);
    EXPECT_EQ(circles[0].a, p);
    EXPECT_EQ(circles[0].radius, 2.5f);
    EXPECT_EQ(circles[1].a, q);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PaintManagerTest, ALineOnAPlatformReachesMaskWaveAndGrid) {
    Enable();
    const Vector3 a(1.1f, 0, 9.1f), b(13.1f, 0, 9.1f);
    platform->DrawLine(stats, Team::Team3, a, b, 1.0f);
    StepFrame();

    const Color mask = MaskColor(Team::Team3);
    for (float x : {1.2f, 5.0f, 9.0f, 13.0f}) EXPECT_EQ(MaskAt(*floor, {x, 0, 9.1f}), mask) << x;
    // 1.5 units off the axis, beyond the radius of 1.
    EXPECT_EQ(MaskAt(*floor, {7, 0, 10.6f}), kNone);
    EXPECT_GT(WaveAt(*floor, {7, 0, 9.1f}).r, 0.5f);
    // One cell per 2 units of length, from the start: rows 0..5 of column 4.
    EXPECT_EQ(CellsWith(3), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Grid().Item(i, 4), 3) << i;

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].team, Team::Team3);
    EXPECT_EQ(lines[0].a, a);
    EXPECT_EQ(lines[0].b, b);
    EXPECT_EQ(lines[0].radius, 1.0f);
    EXPECT_TRUE(circles.empty());
}

TEST_F(PaintManagerTest, ALineGrowsOrLandsAtOnceByWhereItStarts) {
    // A close camera over the floor's right end: x = 14 is in view, x = 2 is not.
    camera->transform()->SetPositionAndRotation(Vector3(14, 3, 8), engine::Quaternion::Euler(90, 0, 0));
    const Vector3 inView(14, 0, 8), outOfView(2, 0, 8);
    auto onScreen = [&](Vector3 p) {
        Vector3 v = camera->WorldToViewportPoint(p);
        return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
    };
    // Checks the camera set-up itself, so a changed view fails here and not in the mask
    // comparisons below.
    ASSERT_TRUE(onScreen(inView));
    ASSERT_FALSE(onScreen(outOfView));
    stats.SmoothProperties = {100.0f, 0.3f};  // an on-screen line stays near 0.3 of its width

    struct Case {
        Vector3 start, end;
        bool fullWidthAtOnce;
    } cases[] = {
        {outOfView, inView, true},   // its end is in view, yet it lands at once
        {inView, outOfView, false},  // its end is out of view, yet it grows
    };
    for (const Case& c : cases) {
        // The restart drops a line still growing from the previous case. It also drops the
        // platform's registration, hence the call that follows.
        manager->SetEnabled(false);
        counter->AddPaintale(platform);
        Enable();
        // Both mask textures are wiped, or the full-width line of the first case would still show
        // in the second.
        for (int i : {1, 2}) floor->paintable->GetMaskTexture(i)->Clear(kNone);
        platform->DrawLine(stats, Team::Team1, c.start, c.end, 1.5f);
        StepFrame();
        const Color mask = MaskColor(Team::Team1);
        // Only 0.1 from the axis, which even a line at 0.3 of its width covers: 0.3 * 1.5 = 0.45.
        EXPECT_EQ(MaskAt(*floor, {8, 0, 8.1f}), mask) << c.fullWidthAtOnce;  // on the axis either way
        // These probes lie 1.2 from the axis, inside the full radius of 1.5 but outside 0.45, so
        // they tell a finished line from a growing one. They sit near both ends of the line.
        for (float x : {3.0f, 13.0f})
            EXPECT_EQ(MaskAt(*floor, {x, 0, 9.2f}) == mask, c.fullWidthAtOnce) << c.fullWidthAtOnce << " " << x;
    }
}

// The platform marks its own grid without asking the manager, so territory is kept while textures,
// waves and events are not.
TEST_F(PaintManagerTest, PaintWhileSwitchedOffOnlyMarksTheGrid) {
    const Vector3 p(5.1f, 0, 7.1f);
    platform->DrawCircle(stats, Team::Team1, p, p, 2.5f);
    platform->DrawLine(stats, Team::Team1, {1, 0, 13}, {13, 0, 13}, 1);
    platform->DrawWave(p, p, 2);
    environment->DrawCircle(stats, Team::Team1, {24, 0, 8}, {24, 0, 8}, 2);
    PaintManager::AddWave(floor->paintable, p, p, 2);
    StepFrames(2);
    EXPECT_EQ(PaintedTexels(*floor), 0);
    EXPECT_EQ(PaintedTexels(*side), 0);
    EXPECT_EQ(WaveAt(*floor, p).r, 0.0f);
    EXPECT_TRUE(circles.empty());
    EXPECT_TRUE(lines.empty());
    // Nine cells from the circle and six from the line. The circle covers columns 2 to 4 and the
    // line column 13 / 2 = 6, so no cell is counted twice.
    EXPECT_EQ(CellsWith(1), 9 + 6);
    EXPECT_FALSE(logs().Contains("is null"));
}

TEST_F(PaintManagerTest, ShapesCarryTheMaskColourOrInRoyalBattleThePaintColour) {
    struct Case {
        bool isRGB;
        Team team;
    };
    for (const Case& c : {Case{false, Team::Team1}, Case{false, Team::Team4}, Case{true, Team::Team2}}) {
        // Switched before the manager restarts, so the painter comes back on with the case's
        // materials.
        color->SwitchPaintMaterials(c.isRGB);
        manager->SetEnabled(false);
        counter->AddPaintale(platform);
        Enable();
        const Vector3 p(8.1f, 0, 8.1f);
        // Calls the manager directly, so only the textures are painted and the grid is left alone.
        PaintManager::DrawCircle(stats, floor->paintable, p, 2, c.team);
        StepFrame();
        const TeamColors& set = ColorHolder::RandomizedTeam(c.team);
        EXPECT_EQ(MaskAt(*floor, p), c.isRGB ? set.Paint : set.PaintMask) << c.isRGB << static_cast<int>(c.team);
    }
    color->SwitchPaintMaterials(false);
}

class FallenTower : public ITower {
public:
    // Inside this class the plain name Team means the method, so the enum type has to be written
    // with its namespace.
    Tolvern::Team Team() override { return Tolvern::Team::Team2; }
    Vector3 Position() override { return {3, 0, 4}; }
};

// One call must reach both the counter and the death effect. Team1 is there to show that the other
// team keeps its place in the count and its cells.
TEST_F(PaintManagerTest, ADeadTeamLeavesTheCountAndTheGridsAndItsRingSpreads) {
    std::vector<PlayerPoint*> points;
    for (Team t : {Team::Team1, Team::Team2}) {
        auto* point = engine::GameObject::Create("Point")->AddComponent<PlayerPoint>();
        point->SetTeam(t);
        points.push_back(point);
    }
    counter->SetTeams(points);
    Enable();
    platform->DrawCircle(stats, Team::Team2, {5, 0, 7}, {5, 0, 7}, 2.5f);
    platform->DrawCircle(stats, Team::Team1, {12, 0, 12}, {12, 0, 12}, 2.5f);
    // The team must be alive before the call for the zero afterwards to prove anything.
    ASSERT_EQ(counter->AliveTeamsMask()->GetIndex(1), 1);

    FallenTower tower;
    manager->PaintDeadTeam(&tower);
    EXPECT_EQ(counter->AliveTeamsMask()->GetIndex(1), 0);
    EXPECT_EQ(counter->AliveTeamsMask()->GetIndex(0), 1);
    // No frame has been stepped yet: the grid loses the team at once, and only the ring takes
    // time.
    EXPECT_EQ(CellsWith(2), 0);
    EXPECT_EQ(CellsWith(1), 9);
    auto* material = floor->renderer->material().get();
    EXPECT_TRUE(material->IsKeywordEnabled("PAINT_DEATH_ON"));
    ASSERT_EQ(death->DeadTeams().size(), 1u);
    const int slot = static_cast<int>(ColorHolder::GetRandomizedTeam(Team::Team2));
    EXPECT_EQ(death->DeadTeams()[0].Team, slot);
    EXPECT_EQ(death->DeadTeams()[0].Position, Vector3(3, 0, 4));

    // 100 units a second up to 50: half a second of frames.
    StepFrames(10);
    const std::string range = "_DeathRange" + std::to_string(slot + 1);
    EXPECT_NEAR(material->GetVector(range).w, 100.0f * 10 / 60, 0.01f);
    // 50 units at 100 / 60 per frame take 30 frames. With the 10 above this makes 31, one spare in
    // case rounding leaves the radius just short.
    StepFrames(21);
    EXPECT_TRUE(death->DeadTeams().empty());
    EXPECT_FALSE(material->IsKeywordEnabled("PAINT_DEATH_ON"));
    EXPECT_EQ(material->GetColor("_Team" + std::to_string(slot + 1) + "Color"), ColorHolder::DeathPaintColor());
}

// The platform's shown mask after a circle and a line, kept as a picture a person can look at.
TEST_F(PaintManagerTest, PaintedPlatformMaskMatchesTheStoredPicture) {
    Enable();
    platform->DrawCircle(stats, Team::Team1, {4.3f, 0, 11.2f}, {4.3f, 0, 11.2f}, 3.1f);
    stats.Hardness = 0.5f;
    platform->DrawLine(stats, Team::Team3, {2.2f, 0, 3.1f}, {14.1f, 0, 6.7f}, 1.6f);
    StepFrame();

    engine::Texture2D picture(kSize, kSize);
    // ReadPixels copies from the active render texture, so the mask is made active first and
    // released again afterwards.
    engine::RenderTexture::active = floor->paintable->GetMaskTexture(2).get();
    picture.ReadPixels(engine::Rect(0, 0, kSize, kSize), 0, 0);
    engine::RenderTexture::active = nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color c = picture.GetPixel(x, y);
            // Mask codes are dark reds; scaled up and made opaque so a viewer shows them.
            picture.SetPixel(x, y, Color(std::min(1.0f, c.r * 4), c.a, 0, 1));
        }
    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/paint/platform_mask.png";
    // With this variable set, the stored picture is replaced before it is read, so such a run
    // compares the picture with itself.
    if (std::getenv("TOLVERN_WRITE_GOLDEN")) { ASSERT_TRUE(picture.SavePng(golden)); }
    engine::PngImage expected, mine;
    ASSERT_TRUE(engine::Png::ReadFile(golden, expected));
    // The fresh picture also goes through PNG encoding and decoding, so both sides are compared as
    // the same kind of stored bytes.
    std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    ASSERT_TRUE(engine::Png::Decode(bytes.data(), bytes.size(), mine));
    EXPECT_EQ(mine.width, expected.width);
    EXPECT_EQ(mine.rgba, expected.rgba);
}

// Unloading a level releases every surface's textures: the shared circle, line and wave
// materials drew with them last and must not keep them alive.
TEST_F(PaintManagerTest, DestroyingTheSurfacesTexturesFreesThem) {
    Enable();
    // Circle, line and wave are each used, so that each shared material has last drawn with these
    // textures.
    platform->DrawCircle(stats, Team::Team2, {5.1f, 0, 7.1f}, {5.1f, 0, 7.1f}, 2.5f);
    platform->DrawLine(stats, Team::Team3, {1.1f, 0, 9.1f}, {13.1f, 0, 9.1f}, 1.0f);
    environment->DrawCircle(stats, Team::Team2, {24.1f, 0, 8.1f}, {24.1f, 0, 8.1f}, 2.5f);
    Tolvern::PaintManager::AddWave(floor->paintable, {5, 0, 7}, {4, 0, 7}, 1.5f);
    StepFrames(3);
    // Weak pointers let the test watch the textures without keeping them alive.
    std::vector<std::weak_ptr<engine::RenderTexture>> textures;
    for (const auto* s : {floor.get(), side.get()})
        for (int i : {1, 2}) {
            textures.push_back(s->paintable->GetMaskTexture(i));
            textures.push_back(s->paintable->GetWavesTexture(i));
        }
    // The casts give both objects their common base type, which the list needs to have a single
    // element type.
    for (Tolvern::PaintableObject* p : {static_cast<Tolvern::PaintableObject*>(platform),
                                        static_cast<Tolvern::PaintableObject*>(environment)})
        p->DestroyTextures();
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_TRUE(textures[i].expired()) << i;
    // Paint still landing while the level unloads is let go before the swap, without an error
    // line: the surface is leaving play, nothing went wrong.
    engine::testing::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        platform->DrawCircle(stats, Team::Team2, {5.1f, 0, 7.1f}, {5.1f, 0, 7.1f}, 2.5f);
        platform->DrawLine(stats, Team::Team3, {1.1f, 0, 9.1f}, {13.1f, 0, 9.1f}, 1.0f);
        StepFrame();
    }
    EXPECT_EQ(log.Count("batch dropped"), 0);
    // Paint that lands late must not bring the texture back.
    EXPECT_EQ(floor->paintable->GetMaskTexture(2), nullptr);
}

}  // namespace

}  // namespace Tolvern
