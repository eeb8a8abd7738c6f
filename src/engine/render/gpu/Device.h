#pragma once
// The software GPU's scratch state, reused by every draw so a warmed-up draw does not allocate.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace gpu {

constexpr int kMaxShapes = 64;
constexpr int kTile = TexturePair::kTile;

// Scratch state reused by every draw, so a warmed-up draw does not allocate.
struct ClipVertex {
    float x, y;
    Vector3 w;
};

struct Device {
    Rasterizer raster;
    double drawSeconds = 0;
    int drawDepth = 0;
    std::vector<Varyings> vertices;
    std::vector<TexelRect> rects;
    std::vector<std::uint8_t> touched;
    // Tiles where this draw may have left the target unlike the source, and tiles it copied
    // whole from the source.
    std::vector<std::uint8_t> mayDiffer, copiedWhole;
    std::vector<Varyings> runVaryings;
    std::vector<TexelWeights> runWeights;
    // Culled draws: each triangle's texel-space corners, and the texel rectangles of each
    // triangle that some shape can reach (in triangle order).
    std::vector<RasterTriangle> tris;
    std::vector<std::uint8_t> triOk;
    struct Hit {
        int tri;
        TexelRect rect;
    };
    std::vector<Hit> hits;
    // Vertices computed by the current draw (vertexMark == vertexStamp).
    std::vector<unsigned> vertexMark;
    unsigned vertexStamp = 0;
    // Triangle sets of indexed draws: marks, each triangle's first hit, the triangles to draw.
    std::vector<unsigned> triMark;
    unsigned triStamp = 0;
    std::vector<int> hitFirst;  // valid where hitMark == hitStamp
    std::vector<unsigned> hitMark;
    unsigned hitStamp = 0;
    std::vector<int> drawList;
    std::vector<std::uint8_t> liveTiles;
    struct Corners {
        ClipVertex v[3];
    };
    std::vector<Corners> clip;
    std::vector<unsigned> setUpMark;
    unsigned setUpStamp = 0;
    std::vector<RasterTriangle> setUpTris;
    std::vector<std::uint8_t> setUpOk;
    Bounds boxes[kMaxShapes];
    // The tiles [tx0, tx1) x [ty0, ty1) a culled draw may write (a sub-mesh's covered tiles).
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    // Sweeps of rectangles into rows of segments.
    struct SweepEvent {
        int x, rect;
        bool open;
    };
    std::vector<int> sweepBreaks;
    std::vector<SweepEvent> sweepEvents;
    std::vector<TexelRect> segments;
};

// The one device of the run.
Device& Gpu();

}  // namespace gpu
}  // namespace engine
