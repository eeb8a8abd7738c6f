#include "match/TowerPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;
using Layers = std::vector<std::pair<Team, float>>;

constexpr Team A = Team::Team1, B = Team::Team2, C = Team::Team3, D = Team::Team4;

class TowerPaintTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
    }
    template <class T>
    T* Make() {
        auto* go = engine::GameObject::Create("Paint");
        go->AddComponent<engine::MeshRenderer>();
        return go->AddComponent<T>();
    }
    // A full owner layer, then paint of the other teams in order (each mixing as it arrives).
    template <class T>
    static void Start(T* paint, const Layers& start) {
        paint->SetTeam(start[0].first);
        for (size_t i = 1; i < start.size(); ++i) paint->AddPaint(start[i].first, start[i].second);
    }
    template <class T>
    static Layers Read(T* paint, std::initializer_list<Team> teams) {
        Layers out;
        for (Team t : teams)
            if (paint->GetAmountOfTeam(t) > 0) out.emplace_back(t, paint->GetAmountOfTeam(t));
        return out;
    }
};

void ExpectLayers(const Layers& got, const Layers& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << what << " layer " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-5f) << what << " layer " << i;
    }
}

// The mixing rule, the same for both variants: the painter gains, the others lose the amount
// split between them, a layer at 0 goes.
TEST_F(TowerPaintTest, PaintMixesIntoTheLayersInBothVariants) {
    struct Case {
        const char* what;
        Layers start;
        Team painter;
        float amount;
        Layers want;
    };
    const Case cases[] = {
        {"enemy into a full tower", {{A, 1}}, B, 0.1f, {{A, 0.9f}, {B, 0.1f}}},
        {"third team pushes one out", {{A, 1}, {B, 0.1f}}, C, 0.2f, {{A, 0.8f}, {C, 0.2f}}},
        {"share grows as layers go", {{A, 1}, {B, 0.9f}}, C, 0.4f, {{B, 0.5f}, {C, 0.4f}}},
        {"own paint caps at 1", {{A, 1}, {B, 0.3f}}, A, 0.5f, {{A, 1}}},
    };
    for (const Case& c : cases) {
        auto* one = Make<TowerPaint>();
        auto* two = Make<TowerPaint2>();
        Start(one, c.start);
        Start(two, c.start);
        one->AddPaint(c.painter, c.amount);
        two->AddPaint(c.painter, c.amount);
        ExpectLayers(Read(one, {A, B, C, D}), c.want, c.what);
        ExpectLayers(Read(two, {A, B, C, D}), c.want, c.what);
    }
}

// The four-layer case, set through the server entry: A 0.5, B 0.1, C 0.2, D 0.2, then D
// paints 0.6.
TEST_F(TowerPaintTest, FourLayersLoseBySharesOfTheLayersStillThere) {
    auto* paint = Make<TowerPaint2>();
    const std::pair<std::uint8_t, float> bucket[] = {{0, 0.5f}, {1, 0.1f}, {2, 0.2f}, {3, 0.2f}};
    ASSERT_TRUE(paint->SetLayers(bucket));
    paint->AddPaint(D, 0.6f);
    ExpectLayers(paint->Layers(), {{A, 0.3f}, {D, 0.8f}}, "four layers");
    EXPECT_EQ(paint->GetMaxPaintTeam(), D);
    // A new layer takes the slot vacated last (C's), so it is visited before D.
    paint->AddPaint(B, 0.2f);
    ExpectLayers(paint->Layers(), {{A, 0.2f}, {B, 0.2f}, {D, 0.7f}}, "slot reuse");
}

TEST_F(TowerPaintTest, RemovingTheFirstLayerIsReportedAndEqualLargestGoesToTheEarlier) {
    auto* paint = Make<TowerPaint>();
    paint->SetTeam(A);
    EXPECT_FALSE(paint->AddPaint(B, 0.5f));
    EXPECT_EQ(paint->GetMaxPaintTeam(), A);  // 0.5 and 0.5: the earlier
    EXPECT_TRUE(paint->AddPaint(B, 0.5f));
    EXPECT_EQ(paint->FillAmount(), 1.0f);  // B is first now
    EXPECT_EQ(paint->GetMaxPaintTeam(), B);
    EXPECT_EQ(paint->GetAmountOfTeam(C), 0.0f);
}

// The renderer's block holds the layers: colour slot i the i-th team's tower colour, amount
// slot i its amount; the flash its own value.
TEST_F(TowerPaintTest, LayersReachTheRenderersPropertyBlock) {
    auto* paint = Make<TowerPaint2>();
    paint->SetTeam(B);
    paint->AddPaint(C, 0.25f);
    paint->SetFlashAmount(1);
    engine::MaterialPropertyBlock block;
    paint->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color1"), ColorHolder::RandomizedTeam(B).Tower);
    EXPECT_EQ(block.GetColor("_Color2"), ColorHolder::RandomizedTeam(C).Tower);
    EXPECT_FLOAT_EQ(block.GetFloat("_Color1Amount"), 0.75f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Color2Amount"), 0.25f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Color3Amount"), 0.0f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Flash"), 1.0f);
}

// A server bucket the tower cannot hold is refused whole, with one line, and changes nothing.
TEST_F(TowerPaintTest, BadServerLayersAreRefusedWhole) {
    using Bucket = std::vector<std::pair<std::uint8_t, float>>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        Bucket bucket;
    } cases[] = {
        {"empty", {}},
        {"five entries", {{0, 0.2f}, {1, 0.2f}, {2, 0.2f}, {3, 0.2f}, {4, 0.2f}}},
        {"team byte outside", {{0, 0.5f}, {12, 0.5f}}},
        {"negative amount", {{0, 0.5f}, {1, -0.1f}}},
        {"NaN amount", {{0, nan}}},
        {"team twice", {{1, 0.5f}, {1, 0.5f}}},
    };
    for (const auto& c : cases) {
        auto* paint = Make<TowerPaint2>();
        paint->SetTeam(A);
        paint->AddPaint(B, 0.3f);
        engine::testing::LogCapture log;
        EXPECT_FALSE(paint->SetLayers(c.bucket)) << c.what;
        EXPECT_EQ(log.Count("server layers refused"), 1) << c.what;
        ExpectLayers(paint->Layers(), {{A, 0.7f}, {B, 0.3f}}, c.what);
    }
}

}  // namespace
