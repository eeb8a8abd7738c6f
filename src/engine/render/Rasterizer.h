#pragma once
// Triangle rasterisation over a texel grid, used by every draw of the software GPU.
//
// Coordinates are texels with the origin at the bottom-left corner and texel (x, y) centred on
// (x + 0.5, y + 0.5). Vertices are snapped to 1/256 texel and edges are evaluated in integers,
// so a texel's coverage and its barycentric weights never depend on which part of the triangle
// is being walked: a draw restricted to a few rectangles writes exactly the texels that a full
// draw would write there. Ties follow the top-left rule, so triangles sharing an edge never both
// write a texel on it.
//
// A draw may be restricted to rectangles. Each rectangle carries a set of "shape" bits; the
// callback learns which rectangles contain the texel, which lets a shader skip the shapes that
// cannot reach it.
#include <cstdint>
#include <vector>

namespace engine {

struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open: [x0, x1) x [y0, y1)
    std::uint64_t bits = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct RasterTriangle {
    float x[3];
    float y[3];
};

// Barycentric weights of a covered texel, in vertex order.
struct TexelWeights {
    float w0, w1, w2;
};

class Rasterizer {
public:
    // Invoke fn(x, y, weights, bits) for each covered texel of the triangle inside a
    // width x height grid. With rects == nullptr the whole grid is open and bits are 0;
    // otherwise only texels inside at least one rect are visited, once each, with the union
    // of the bits of the rects that contain it. Rects that carry bits must carry distinct ones
    // (rects with no bits may overlap anything). Back-facing triangles are drawn too.
    template <class Fn>
    void Draw(const RasterTriangle& tri, int width, int height, const TexelRect* rects, int rectCount,
              Fn&& fn);

    // The same walk, reporting each row's covered texels in runs: fn(x0, y, count, weights, bits)
    // with the weights of texels x0 .. x0 + count - 1. A texel's weights do not depend on how
    // the row is split into runs.
    template <class Fn>
    void DrawRuns(const RasterTriangle& tri, int width, int height, const TexelRect* rects, int rectCount,
                  Fn&& fn);

    // Texels visited since the last ResetCounter (what a draw cost).
    std::uint64_t texelsVisited = 0;
    void ResetCounter() { texelsVisited = 0; }

private:
    struct Setup {
        std::int64_t ax[3], ay[3];  // snapped vertices (1/256 texel)
        std::int64_t area;          // twice the signed area, made positive
        int minX, minY, maxX, maxY; // inclusive texel bounds
        bool ok;
        bool swapped;  // vertices 1 and 2 exchanged to make the winding counter-clockwise
    };
    struct Event {
        int x;
        int rect;
        bool open;
    };
    struct Segment {
        int x0, x1;
        std::uint64_t bits;
    };
    static Setup Prepare(const RasterTriangle& tri, int width, int height);
    template <class Fn>
    void Span(const Setup& s, int y, int x0, int x1, std::uint64_t bits, Fn& fn);
    template <class Fn>
    void RunSpan(const Setup& s, int y, int x0, int x1, std::uint64_t bits, Fn& fn);
    template <class SpanFn>
    void Walk(const Setup& s, const TexelRect* rects, int rectCount, SpanFn&& span);

    std::vector<TexelWeights> run_;  // reused run buffer
    // Reused sweep buffers; they grow only while warming up.
    std::vector<Event> events_;
    std::vector<int> breaks_;
    std::vector<Segment> segments_;
};

}  // namespace engine

#include "engine/render/Rasterizer.inl"
