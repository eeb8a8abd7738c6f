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

// A run's weights as the rasteriser finds them: texel i of the run has weights
// float(e[k] + i * step[k]) * inv (k = 0, 1, 2, in vertex order, summed in 32-bit integers).
// On large targets the edge values pass 32 bits: then `wide` is set and the same integers are
// given as doubles (d, dstep), exact below 2^52 at both ends of the run; rounding such a double
// to float rounds the integer as the 64-bit conversion does.
struct RunEdges {
    std::int32_t e[3], step[3];
    float inv;
    bool wide = false;
    double d[3] = {}, dstep[3] = {};
    TexelWeights At(int i) const {
        if (wide) {
            const double k = i;
            return {static_cast<float>(d[0] + k * dstep[0]) * inv, static_cast<float>(d[1] + k * dstep[1]) * inv,
                    static_cast<float>(d[2] + k * dstep[2]) * inv};
        }
        return {static_cast<float>(e[0] + i * step[0]) * inv, static_cast<float>(e[1] + i * step[1]) * inv,
                static_cast<float>(e[2] + i * step[2]) * inv};
    }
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
    // The same, handing out a run's weights as edge values where they fit in 32 bits or are exact
    // in doubles (the weights are then not filled in: fn gets null weights and the edges), else
    // as weights with null edges: fn(x0, y, count, weights, edges, bits).
    template <class Fn>
    void DrawRunEdges(const RasterTriangle& tri, int width, int height, const TexelRect* rects, int rectCount,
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
        // Edge i (opposite vertex i) at a point p: edgeA * px + edgeB * py + edgeC; a texel is
        // inside it when that is at least bias; invStep is 1 / (edgeA * 1 texel), or 0.
        std::int64_t edgeA[3], edgeB[3], edgeC[3], bias[3];
        double invStep[3];
        float invArea;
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
    template <bool Edges, class Fn>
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
