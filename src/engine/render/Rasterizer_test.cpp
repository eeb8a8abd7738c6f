/*
 * Checks which texels a triangle covers and what weights they get, by drawing into small grids
 * through callbacks and comparing the counts. The tests cover shared edges, drawing limited to
 * rectangles, triangles that should leave no mark, and weights as interpolators. The last test
 * holds the run-based draws to the per-texel Draw, which serves as the reference. Passing a null
 * rectangle list with count 0 draws over the whole grid.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

// Tallies per texel how often a draw called back and the union of the bits it passed. Counter()
// captures this, so the grid must stay in place while the callback is in use. Coordinates index
// the vectors unchecked: an x past the width would count in the next row.
struct Grid {
    int w, h;
    std::vector<int> hits;
    std::vector<std::uint64_t> bits;
    Grid(int w_, int h_) : w(w_), h(h_), hits(w_ * h_, 0), bits(w_ * h_, 0) {}
    auto Counter() {
        return [this](int x, int y, const TexelWeights&, std::uint64_t b) {
            hits[y * w + x]++;
            bits[y * w + x] |= b;
        };
    }
};

// Takes the corners point by point and regroups them into the separate x and y arrays
// RasterTriangle holds.
RasterTriangle Tri(float x0, float y0, float x1, float y1, float x2, float y2) {
    return RasterTriangle{{x0, x1, x2}, {y0, y1, y2}};
}

// Shared edges must be owned by exactly one triangle, whatever their slope or winding.
TEST(RasterizerTest, TrianglesSharingEdgesCoverEachTexelOnce) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;  // quad corners
        bool flipDiagonal;
    };
    // Texel centres lie at x + 0.5, so the edge at 2.5 runs exactly through the centres of column
    // 2, where a tie rule has to decide. The fractional case keeps its outer edges off the
    // centres.
    const Case cases[] = {
        {"full grid", 0, 0, 16, 16, false},
        {"full grid other diagonal", 0, 0, 16, 16, true},
        {"texel-centre aligned edges", 2.5f, 3.5f, 9.5f, 12.5f, false},
        {"fractional", 1.3f, 0.7f, 14.2f, 9.9f, true},
    };
    for (const Case& c : cases) {
        Grid g(16, 16);
        Rasterizer r;
        RasterTriangle a, b;
        // The quad is split along (x0,y0)-(x1,y1) or along (x1,y0)-(x0,y1), so the shared edge is
        // tried with both slopes.
        if (!c.flipDiagonal) {
            a = Tri(c.x0, c.y0, c.x1, c.y0, c.x1, c.y1);
            b = Tri(c.x0, c.y0, c.x1, c.y1, c.x0, c.y1);
        } else {
            a = Tri(c.x0, c.y0, c.x1, c.y0, c.x0, c.y1);
            b = Tri(c.x1, c.y1, c.x0, c.y1, c.x1, c.y0);  // clockwise on purpose
        }
        // Both draws add to the same grid: a gap on the diagonal shows as 0 and an overlap as 2.
        r.Draw(a, 16, 16, nullptr, 0, g.Counter());
        r.Draw(b, 16, 16, nullptr, 0, g.Counter());
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                // A centre exactly on the outer border is neither inside nor outside. There only
                // the last check applies, which accepts 0 or 1 but not a double hit.
                bool strictlyInside = cx > c.x0 && cx < c.x1 && cy > c.y0 && cy < c.y1;
                bool outside = cx < c.x0 || cx > c.x1 || cy < c.y0 || cy > c.y1;
                int n = g.hits[y * 16 + x];
                if (strictlyInside) {
                    EXPECT_EQ(n, 1) << c.name << " at " << x << "," << y;
                }
                if (outside) {
                    EXPECT_EQ(n, 0) << c.name << " at " << x << "," << y;
                }
                EXPECT_LE(n, 1) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterizerTest, RestrictedDrawMatchesFullDrawInsideRectsAndVisitsOnce) {
    RasterTriangle t = Tri(0.2f, 0.4f, 30.1f, 2.0f, 12.0f, 29.7f);
    Grid full(32, 32), part(32, 32);
    Rasterizer r;
    std::vector<TexelWeights> fullW(32 * 32);
    // The unrestricted draw records the weights that the restricted one must reproduce exactly,
    // not just closely.
    r.Draw(t, 32, 32, nullptr, 0, [&](int x, int y, const TexelWeights& w, std::uint64_t) {
        full.hits[y * 32 + x]++;
        fullW[y * 32 + x] = w;
    });
    // The rectangles are half-open. The first two overlap, so texel (7,7) must be visited once
    // with bits 1 | 2 = 3. The third runs past the 32-wide grid, the fourth has no width, and the
    // last carries no bits yet still admits its texels.
    const TexelRect rects[] = {{2, 2, 10, 10, 1}, {6, 6, 20, 12, 2}, {25, 0, 40, 5, 4}, {5, 5, 5, 9, 8}, {0, 20, 32, 24, 0}};
    // Drops the visits of the full draw, so that the cost check at the end measures the restricted
    // draw alone.
    r.ResetCounter();
    r.Draw(t, 32, 32, rects, 5, [&](int x, int y, const TexelWeights& w, std::uint64_t b) {
        part.hits[y * 32 + x]++;
        part.bits[y * 32 + x] |= b;
        EXPECT_EQ(w.w0, fullW[y * 32 + x].w0);
        EXPECT_EQ(w.w1, fullW[y * 32 + x].w1);
        EXPECT_EQ(w.w2, fullW[y * 32 + x].w2);
    });
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint64_t expectBits = 0;
            for (const TexelRect& rc : rects)
                if (!rc.Empty() && x >= rc.x0 && x < rc.x1 && y >= rc.y0 && y < rc.y1) expectBits |= rc.bits;
            // Tracked apart from expectBits, because a texel lying only in the rectangle with bits
            // 0 must still be drawn.
            bool inAny = false;
            for (const TexelRect& rc : rects)
                inAny |= !rc.Empty() && x >= rc.x0 && x < rc.x1 && y >= rc.y0 && y < rc.y1;
            int want = inAny ? full.hits[y * 32 + x] : 0;
            ASSERT_EQ(part.hits[y * 32 + x], want) << x << "," << y;
            if (want) {
                EXPECT_EQ(part.bits[y * 32 + x], expectBits) << x << "," << y;
            }
        }
    }
    // Cost follows the rects, not the triangle.
    EXPECT_LE(r.texelsVisited, 8u * 8 + 14 * 6 + 7 * 5 + 32 * 4);
}

TEST(RasterizerTest, DegenerateAndOffGridTrianglesWriteNothing) {
    Grid g(8, 8);
    Rasterizer r;
    r.Draw(Tri(1, 1, 5, 5, 3, 3), 8, 8, nullptr, 0, g.Counter());          // collinear
    r.Draw(Tri(20, 20, 30, 20, 25, 30), 8, 8, nullptr, 0, g.Counter());    // beyond the grid
    r.Draw(Tri(-9, -9, -1, -9, -5, -1), 8, 8, nullptr, 0, g.Counter());    // before it
    // The corners are far too large for a pixel-sized loop. This callback counts nothing, so the
    // draw only has to return.
    r.Draw(Tri(0, 0, 1e30f, 0, 0, 1e30f), 8, 8, nullptr, 0, [](int, int, const TexelWeights&, std::uint64_t) {});
    for (int n : g.hits) EXPECT_EQ(n, 0);
}

TEST(RasterizerTest, WeightsInterpolateVertexValues) {
    Rasterizer r;
    // Value = x coordinate carried at the vertices; the interpolation must reproduce it.
    // Both windings: the weights must follow the caller's vertex order.
    float vals[3] = {0, 8, 0};
    // In both triangles only the second vertex has x = 8, so the value is 8 * w1: at x = 3 it must
    // be 3.5, meaning w1 = 0.4375.
    for (RasterTriangle t : {Tri(0, 0, 8, 0, 0, 8), Tri(0, 0, 8, 8, 0, 8)}) {
        vals[1] = t.x[1];
        int n = 0;
        r.Draw(t, 8, 8, nullptr, 0, [&](int x, int, const TexelWeights& w, std::uint64_t) {
            float v = w.w0 * vals[0] + w.w1 * vals[1] + w.w2 * vals[2];
            EXPECT_NEAR(v, x + 0.5f, 1e-4f);
            ++n;
        });
        // Without this, a draw that never called back would pass.
        EXPECT_GT(n, 0);
    }
}

// Runs (weights filled in or handed out as edge values) cover exactly the texels the texel walk
// covers, with the same weights, for random triangles large and small, inside and across the grid.
TEST(RasterizerTest, RunsMatchTheTexelWalk) {
    // The fixed seed repeats the same triangles from run to run, so the n printed on a failure
    // identifies one.
    std::mt19937 random(77);
    std::uniform_real_distribution<float> near(-20, 84), far(-3000, 3000), small(0, 3);
    constexpr int W = 64, H = 64;
    for (int n = 0; n < 400; ++n) {
        RasterTriangle tri;
        for (int k = 0; k < 3; ++k) {
            // The cases rotate with n: 0 gives corners up to 20 texels off the 64-wide grid, 1
            // gives corners up to 3000 away, and 2 gives a triangle at most 3 texels across.
            // Corner 0 must be set first, as the small case offsets the others from it.
            if (n % 3 == 2) {  // a small one
                tri.x[k] = (k == 0 ? near(random) : tri.x[0] + small(random));
                tri.y[k] = (k == 0 ? near(random) : tri.y[0] + small(random));
            } else {
                tri.x[k] = n % 3 == 0 ? near(random) : far(random);
                tri.y[k] = n % 3 == 0 ? near(random) : far(random);
            }
        }
        // The -1 fill marks untouched texels, so a texel covered by one method and missed by
        // another also shows up as a difference.
        std::vector<TexelWeights> texel(W * H, TexelWeights{-1, -1, -1}), runs(W * H, TexelWeights{-1, -1, -1}),
            edges(W * H, TexelWeights{-1, -1, -1});
        Rasterizer r;
        r.Draw(tri, W, H, nullptr, 0, [&](int x, int y, const TexelWeights& w, std::uint64_t) { texel[y * W + x] = w; });
        r.DrawRuns(tri, W, H, nullptr, 0, [&](int x0, int y, int count, const TexelWeights* ws, std::uint64_t) {
            for (int i = 0; i < count; ++i) runs[y * W + x0 + i] = ws[i];
        });
        r.DrawRunEdges(tri, W, H, nullptr, 0,
                       [&](int x0, int y, int count, const TexelWeights* ws, const RunEdges* e, std::uint64_t) {
                           // A run arrives either with its weights in ws or with ws null, in which
                           // case they are computed from the edges by position in the run.
                           for (int i = 0; i < count; ++i) edges[y * W + x0 + i] = ws ? ws[i] : e->At(i);
                       });
        // Comparing bytes demands bit-identical weights; even 0.0 against -0.0 would fail.
        ASSERT_EQ(std::memcmp(texel.data(), runs.data(), texel.size() * sizeof(TexelWeights)), 0) << n;
        ASSERT_EQ(std::memcmp(texel.data(), edges.data(), texel.size() * sizeof(TexelWeights)), 0) << n;
    }
}

}  // namespace
}  // namespace engine
