/*
 * Turns the paint masks of a scene's paintables into PNG files. WritePictures drives the work: it
 * settles which teams to show, then takes each paintable through ReadMask and ColourMask to a file
 * of its own. The coloured results are kept in memory with their sizes, and WriteLevelPicture
 * projects them through the meshes' UVs into one view from above, with WithLegend adding the team
 * names below. Image buffers here are tightly packed RGBA bytes, and from ReadMask onwards their
 * top row comes first.
 */
#include "app/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <system_error>

#include "app/MatchRun.h"
#include "core/Colors/ColorHolder.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "paint/PaintableObject.h"
#include "paint/PaintableRenderer.h"

namespace Tolvern::App {

namespace {

// A texel this close (summed over the channels) to a team's code holds that team's paint.
constexpr int kExact = 12;

// Sums the red, green and blue differences, so the result runs from 0 to 765; alpha is ignored.
// Bytes promote to int before the subtraction, so a negative difference does not wrap. A texel
// (45, 0, 0) is 5 from code (40, 0, 0) and 15 from (60, 0, 0), so only the first is within kExact.
int Distance(const std::uint8_t* texel, const std::array<std::uint8_t, 3>& code) {
    return std::abs(texel[0] - code[0]) + std::abs(texel[1] - code[1]) + std::abs(texel[2] - code[2]);
}

// Clamping comes before scaling, so a channel above 1 becomes 255 instead of wrapping in the cast.
// Halves round up: 0.5 gives 127.5, stored as 128.
std::array<std::uint8_t, 3> Bytes(const engine::Color& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b)};
}

// The shown mask of a paintable, top row first; empty when it has none.
std::vector<std::uint8_t> ReadMask(PaintableObject* paintable, int& w, int& h) {
    Paint::PaintableRenderer* renderer = paintable->PaintableRenderer();
    // The surface shows the second mask: each draw swaps the pair and writes that one.
    engine::RenderTexture* mask = renderer ? renderer->GetMaskTexture(2).get() : nullptr;
    // w and h stay untouched on this path, so a caller has to test for the empty result before
    // using them.
    if (!mask || mask->width() <= 0 || mask->height() <= 0) return {};
    w = mask->width();
    h = mask->height();
    // The rows start as zeros, so a mask that was never created still returns a full-size buffer
    // with no coverage, which differs from the empty "no mask" result.
    std::vector<std::uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const size_t stride = static_cast<size_t>(w) * 4;
    if (mask->IsCreated()) {  // a mask never drawn into has no texels yet: it is clear
        const std::uint8_t* texels = mask->texels();
        for (int y = 0; y < h; ++y)  // stored bottom row first
            std::copy_n(texels + static_cast<size_t>(h - 1 - y) * stride, stride, rows.data() + static_cast<size_t>(y) * stride);
    }
    return rows;
}

// The top-down picture of every paintable: each pixel shows the highest surface over it, with
// that surface's coloured paint at the point's UV; where no surface lies it stays clear.
bool WriteLevelPicture(const std::filesystem::path& file,
                       const std::vector<std::pair<PaintableObject*, std::vector<std::uint8_t>>>& pictures,
                       const std::vector<std::pair<int, int>>& sizes, const std::vector<LegendEntry>& legend) {
    // One triangle in world space with its corners' UVs; picture indexes both pictures and sizes,
    // which must therefore run in step.
    struct Tri {
        engine::Vector3 p[3];
        engine::Vector2 uv[3];
        size_t picture;
    };
    std::vector<Tri> tris;
    // The bounds start inverted, so the first corner sets both ends of each axis, and with no
    // corner at all the maximum stays below the minimum.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The mesh the surface's renderer draws (its own, or its filter's).
        engine::MeshRenderer* renderer = pictures[i].first->GetRenderer();
        if (!renderer) continue;
        engine::GameObject* surface = renderer->gameObject();
        std::shared_ptr<engine::Mesh> mesh = renderer->sharedMesh();
        // UVs are looked up by vertex index below, so a mesh without exactly one UV for each
        // vertex is left out.
        if (!mesh || mesh->uv().size() != mesh->vertices().size()) continue;
        const engine::Transform* t = surface->transform();
        std::vector<engine::Vector3> world;
        world.reserve(mesh->vertices().size());
        // Each vertex is transformed once here, because several triangles may share it.
        for (const auto& v : mesh->vertices()) world.push_back(t->TransformPoint(v));
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& idx = mesh->GetIndices(s);
            // Writing the test as k + 2 < size drops an incomplete last triple and avoids the
            // unsigned underflow that size - 2 would give on an empty list.
            for (size_t k = 0; k + 2 < idx.size(); k += 3) {
                Tri tri{};
                tri.picture = i;
                bool whole = true;
                for (int j = 0; j < 3 && whole; ++j) {
                    const auto v = static_cast<size_t>(idx[k + static_cast<size_t>(j)]);
                    // An index beyond the vertices drops the whole triangle before it can widen
                    // the bounds; a negative one turns into a huge size_t and fails the same test.
                    whole = v < world.size();
                    if (!whole) break;
                    tri.p[j] = world[v];
                    tri.uv[j] = mesh->uv()[v];
                }
                if (!whole) continue;
                for (const auto& p : tri.p) {
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
                }
                tris.push_back(tri);
            }
        }
    }
    // A level without extent along x or z covers no area from above. Past this check both extents
    // are positive, so the scale's divisor is not zero.
    if (tris.empty() || maxX <= minX || maxZ <= minZ) return false;
    constexpr int kLongSide = 1024;
    // One scale serves both axes, which keeps the level's proportions: 40 by 20 world units give a
    // scale of 25.6 and a picture of 1024 by 512.
    const float scale = kLongSide / std::max(maxX - minX, maxZ - minZ);
    const int w = std::max(1, static_cast<int>(std::ceil((maxX - minX) * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * scale)));
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // A height buffer in world y, starting at the lowest float so that the first surface over a
    // pixel is accepted. Since the highest surface wins by comparison, triangles need no sorting.
    std::vector<float> top(static_cast<size_t>(w) * static_cast<size_t>(h), -std::numeric_limits<float>::max());
    for (const Tri& tri : tris) {
        // Image x follows world +x, image rows run from world +z (top) down.
        float px[3], py[3];
        for (int j = 0; j < 3; ++j) {
            px[j] = (tri.p[j].x - minX) * scale;
            py[j] = (maxZ - tri.p[j].z) * scale;
        }
        // Twice the signed area in pixels. Its sign follows the winding, and dividing the weights
        // by it cancels that sign, so triangles facing up or down are both drawn.
        const float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::abs(area) < 1e-6f) continue;  // seen edge-on from above
        // The triangle's bounding box is cut to the picture, since rounding up at the far edge can
        // give w or h, one past the last pixel.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
        const auto& picture = pictures[tri.picture].second;
        const auto [pw, ph] = sizes[tri.picture];
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Each weight is the part of the area opposite its corner. For corners (0,0),
                // (4,0), (0,4) the area term is 16, and the pixel centre (0.5, 0.5) gets b0 = 12 /
                // 16 = 0.75, b1 = 2 / 16 = 0.125 and b2 = 0.125.
                const float b0 = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
                const float b1 = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
                const float b2 = 1.0f - b0 - b1;
                // A weight of zero counts as inside, so a pixel centre lying on an edge shared by
                // two triangles is not left as a gap.
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                const float height = b0 * tri.p[0].y + b1 * tri.p[1].y + b2 * tri.p[2].y;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                // At equal heights the later triangle overwrites the earlier one, so the order of
                // pictures decides between coplanar surfaces.
                if (height < top[at]) continue;
                top[at] = height;
                const float u = b0 * tri.uv[0].x + b1 * tri.uv[1].x + b2 * tri.uv[2].x;
                const float v = b0 * tri.uv[0].y + b1 * tri.uv[1].y + b2 * tri.uv[2].y;
                // The picture's rows run top first; UV v runs from the bottom.
                const int tx = std::clamp(static_cast<int>(u * static_cast<float>(pw)), 0, pw - 1);
                // With v = 0 this is the bottom row, ph - 1; v = 1 gives -1, which the clamp lifts
                // to row 0. UVs outside 0 to 1 take the border texel instead of repeating.
                const int ty = std::clamp(ph - 1 - static_cast<int>(v * static_cast<float>(ph)), 0, ph - 1);
                const size_t src = (static_cast<size_t>(ty) * static_cast<size_t>(pw) + static_cast<size_t>(tx)) * 4;
                std::copy_n(picture.data() + src, 4, out.data() + at * 4);
            }
        }
    }
    // WithLegend changes its height argument, so it gets a copy, and the file must be written with
    // that copy to match the longer buffer.
    int shownHeight = h;
    const std::vector<std::uint8_t> shown = WithLegend(w, shownHeight, out, legend);
    return engine::Png::WriteFile(file.string(), w, shownHeight, shown.data());
}

}  // namespace

// Works in three passes over the whole mask: find texels that match a code, keep those that are
// solid, then colour each texel from the solid ones near it. Each pass needs the one before
// finished for the full picture, because it looks at neighbours in all directions. Team numbers
// here are indexes into teams.
std::vector<std::uint8_t> ColourMask(int width, int height, const std::uint8_t* rgba, const std::vector<TeamInk>& teams) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto at = [width](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); };
    // The team whose code each texel holds exactly, or -1.
    std::vector<int> exact(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* t = rgba + i * 4;
        if (t[3] == 0) continue;
        // The search stops at the first match, so where two codes both lie within kExact the team
        // listed earlier is taken.
        for (size_t k = 0; k < teams.size() && exact[i] < 0; ++k)
            if (Distance(t, teams[k].code) <= kExact) exact[i] = static_cast<int>(k);
    }
    // Solid paint: an exact texel whose painted neighbours all hold the same team, their codes
    // level with it. Where two teams' codes blend, texels along the edge may hit a third team's
    // code, but across the edge their neighbours differ, or the codes climb from one to the other.
    constexpr int kLevel = 4;  // the most the codes around solid paint differ (summed channels)
    // Kept apart from exact: clearing rejected texels in place would make their neighbours, tested
    // later, fail as well and eat into the region.
    std::vector<int> solid(n, -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = at(x, y);
            const int k = exact[i];
            if (k < 0) continue;
            bool same = true;
            for (int dy = -1; dy <= 1 && same; ++dy)
                for (int dx = -1; dx <= 1 && same; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours outside the picture, like the unpainted ones below, do not count
                    // against a texel, so paint at the border or a lone exact texel can still be
                    // solid.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t j = at(nx, ny);
                    if (rgba[j * 4 + 3] == 0) continue;
                    // The level test catches climbs that stay within one team's reach. With codes
                    // 34, 41, 49 in a row and a team at 40, all three may match that team, but 41
                    // differs from 34 by 7, more than kLevel, so it is not solid.
                    same = exact[j] == k && Distance(rgba + j * 4, {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]}) <= kLevel;
                }
            if (same) solid[i] = k;
        }
    constexpr int kReach = 4;  // how far a texel looks for the solid paint it blends from
    std::vector<std::uint8_t> out(n * 4);
    std::vector<std::pair<int, int>> around;  // team, its nearest solid texel's distance (rings)
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = at(x, y);
            const std::uint8_t* t = rgba + i * 4;
            std::uint8_t* o = out.data() + i * 4;
            // The output is opaque because coverage is mixed into the colour below.
            o[3] = 255;
            int team = -1;
            if (t[3] != 0 && !teams.empty()) {
                around.clear();
                if (solid[i] >= 0) around.emplace_back(solid[i], 0);
                // A solid texel already has its answer at ring 0, so the loop condition skips the
                // search for it.
                for (int dy = -kReach; dy <= kReach && solid[i] < 0; ++dy)
                    for (int dx = -kReach; dx <= kReach; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const int k = solid[at(nx, ny)];
                        if (k < 0) continue;
                        // Distance is counted in square rings: an offset of 3 across and 2 up is
                        // ring 3, and the window's corners are ring 4 like its sides.
                        const int ring = std::max(std::abs(dx), std::abs(dy));
                        auto found = std::find_if(around.begin(), around.end(), [k](const auto& a) { return a.first == k; });
                        if (found == around.end())
                            around.emplace_back(k, ring);
                        else
                            found->second = std::min(found->second, ring);
                    }
                // The nearest solid paint's team; between equally near ones, the nearer code.
                int bestRing = std::numeric_limits<int>::max(), bestDistance = std::numeric_limits<int>::max();
                // Ring is compared first and code only on a tie. In a row of codes 20, 20, 45, 60,
                // 60 with teams at 20, 40 and 60, the middle texel has solid 20 and solid 60 both
                // at ring 2; the code distances are 25 and 15, so it goes to 60, and 40 is not a
                // candidate though it is the closest code.
                auto consider = [&](int k, int ring) {
                    const int d = Distance(t, teams[static_cast<size_t>(k)].code);
                    if (ring < bestRing || (ring == bestRing && d < bestDistance)) team = k, bestRing = ring, bestDistance = d;
                };
                if (!around.empty()) {
                    for (const auto& [k, ring] : around) consider(k, ring);
                } else {
                    // With no solid paint in reach, passing the same ring for every team leaves
                    // the code distance to decide, and the earlier team wins an equal distance. A
                    // painted texel thus gets some team whenever teams is not empty.
                    for (size_t k = 0; k < teams.size(); ++k) consider(static_cast<int>(k), 0);
                }
            }
            // No team means no coverage or an empty team list; both end up as plain floor.
            const float cover = team < 0 ? 0.0f : static_cast<float>(t[3]) / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float floor = kFloorColour[static_cast<size_t>(c)];
                const float ink = team < 0 ? floor : teams[static_cast<size_t>(team)].colour[static_cast<size_t>(c)];
                // A linear blend: floor 150 and ink 220 at alpha 128 give 150 + 70 * 0.502,
                // rounded to 185.
                o[c] = static_cast<std::uint8_t>(std::lround(floor + (ink - floor) * cover));
            }
        }
    }
    return out;
}

namespace {

// A 5 x 7 pixel font of the few characters a legend needs; each row's bits left to right.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};
// WithLegend reads five columns from each row, so every string has to keep its five characters. A
// new legend character needs an entry here or it is drawn as a blank.
constexpr Glyph kFont[] = {
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
};

// The pointer refers to the constant table, so callers neither own nor free it.
const Glyph* GlyphOf(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;  // a blank, or a character the font lacks: left empty
}

}  // namespace

// Lays out all entries first, because the band's height depends on how many lines they take, then
// allocates the taller picture and draws. The rows passed in are expected to hold width * height *
// 4 bytes; they are copied unchanged to the start of the result.
std::vector<std::uint8_t> WithLegend(int width, int& height, const std::vector<std::uint8_t>& rgba,
                                     const std::vector<LegendEntry>& legend) {
    if (legend.empty() || width <= 0) return rgba;
    constexpr int kScale = 3;                   // font pixels to picture pixels
    constexpr int kLine = 7 * kScale;           // a line's height: the swatch and the text
    constexpr int kGap = 4 * kScale;            // around and between entries
    constexpr int kAdvance = 6 * kScale;        // one character
    constexpr std::array<std::uint8_t, 3> kBand = {240, 240, 236}, kInk = {40, 40, 40};
    // Entries left to right, onto a new line when the next one does not fit.
    std::vector<std::pair<int, int>> place;
    int x = kGap, line = 0;
    for (const LegendEntry& e : legend) {
        // Swatch, half a gap, then the text: "Team1 45.2%" has 11 characters, so 21 + 6 + 198 =
        // 225 pixels.
        const int w = kLine + kGap / 2 + static_cast<int>(e.text.size()) * kAdvance;
        if (x > kGap && x + w > width - kGap) x = kGap, ++line;
        place.emplace_back(x, line);
        x += w + 2 * kGap;
    }
    // Two lines give 12 + 2 * 33 = 78 pixels, so a picture 10 high becomes 88.
    const int band = kGap + (line + 1) * (kLine + kGap);
    const int total = height + band;
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(total) * 4);
    std::copy(rgba.begin(), rgba.end(), out.begin());
    // Clips to the picture, which is what cuts off an entry too long for its line.
    auto put = [&](int px, int py, const std::array<std::uint8_t, 3>& c) {
        if (px < 0 || py < 0 || px >= width || py >= total) return;
        std::uint8_t* o = out.data() + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
        o[0] = c[0], o[1] = c[1], o[2] = c[2], o[3] = 255;
    };
    for (int py = height; py < total; ++py)
        for (int px = 0; px < width; ++px) put(px, py, kBand);
    for (size_t k = 0; k < legend.size(); ++k) {
        const int left = place[k].first, top = height + kGap + place[k].second * (kLine + kGap);
        for (int py = 0; py < kLine; ++py)
            for (int px = 0; px < kLine; ++px)
                put(left + px, top + py, px == 0 || py == 0 || px == kLine - 1 || py == kLine - 1 ? kInk : legend[k].colour);
        int cx = left + kLine + kGap / 2;
        for (char c : legend[k].text) {
            if (const Glyph* g = GlyphOf(c))
                for (int gy = 0; gy < 7; ++gy)
                    for (int gx = 0; gx < 5; ++gx)
                        if (g->rows[static_cast<size_t>(gy)][gx] == '#')
                            for (int sy = 0; sy < kScale; ++sy)
                                for (int sx = 0; sx < kScale; ++sx) put(cx + gx * kScale + sx, top + gy * kScale + sy, kInk);
            // The pen moves on even when there is no glyph, so a blank takes up room. Six columns
            // for a five-column glyph leave one between characters.
            cx += kAdvance;
        }
    }
    // Set last, because the band and the entries above are placed from the old height.
    height = total;
    return out;
}

// Builds shown and the legend side by side, so equal indexes mean the same team. shown is cleared
// first and must not be the same vector as all.
std::vector<LegendEntry> PictureTeams(const std::vector<TeamInk>& all, const std::vector<float>* shares,
                                      std::vector<TeamInk>& shown) {
    std::vector<LegendEntry> legend;
    shown.clear();
    for (size_t team = 0; team < all.size(); ++team) {
        // The number comes from the position in all, so Team4 keeps its name when teams before it
        // are left out.
        std::string text = "Team" + std::to_string(team + 1);
        if (shares) {
            // A team beyond the end of shares counts as having none and is dropped.
            const float share = team < shares->size() ? (*shares)[team] : 0.0f;
            char percent[32];
            std::snprintf(percent, sizeof percent, "%.1f", static_cast<double>(share) * 100.0);
            // Comparing the printed text ties the cut to the rounding: 0.0004 prints as "0.0" and
            // is left out, while 0.0006 prints as "0.1" and stays.
            if (std::string(percent) == "0.0") continue;  // as the result line prints it
            text += std::string(" ") + percent + "%";
        }
        shown.push_back(all[team]);
        legend.push_back({all[team].colour, text});
    }
    return legend;
}

// The result may hold fewer than teamCount entries: none without an active ColorHolder, or only
// those before the first slot that throws. ColourMask accepts an empty list and then shows bare
// floor.
std::vector<TeamInk> MatchInks(GameMode mode, int teamCount) {
    std::vector<TeamInk> inks;
    if (!ColorHolder::Active()) return inks;
    for (int team = 0; team < teamCount; ++team) {
        try {
            const TeamColors& colours = ColorHolder::RandomizedTeam(team);
            inks.push_back({Bytes(mode == GameMode::RoyalBattle ? colours.Paint : colours.PaintMask), Bytes(colours.Paint)});
        } catch (const std::exception&) {
            break;  // the palette has no more slots
        }
    }
    return inks;
}

int WritePictures(const std::filesystem::path& folder, GameMode mode, bool rawMasks, const std::vector<float>* shares) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories, so only a real failure ends
    // here.
    if (ec) {
        engine::Debug::LogError("Pictures: cannot make the folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    const Level* level = LevelController::CurrentLevel();
    const int teams = level ? level->TeamCount() : 4;
    // The teams a picture shows: with the territory count's shares, those with paint in the
    // result line (a share it prints as more than 0.0 %); the legend names each.
    std::vector<TeamInk> inks;
    // This call also fills inks, which the loop below hands to ColourMask, so it has to come
    // first.
    const std::vector<LegendEntry> legend = PictureTeams(MatchInks(mode, teams), shares, inks);
    std::set<std::string> taken;
    std::vector<std::pair<PaintableObject*, std::vector<std::uint8_t>>> pictures;
    std::vector<std::pair<int, int>> sizes;
    int written = 0;
    for (PaintableObject* paintable : engine::FindObjectsOfType<PaintableObject>(true)) {
        const std::string path = ObjectPath(paintable->gameObject());
        const std::string file = MaskFileName(path, taken);
        int w = 0, h = 0;
        std::vector<std::uint8_t> mask = ReadMask(paintable, w, h);
        if (mask.empty()) {
            engine::Debug::LogWarning("Pictures: " + path + " has no mask to show");
            continue;
        }
        size_t painted = 0;
        // Any coverage above zero counts as one painted texel, so the printed percentage measures
        // area touched, not opacity.
        for (size_t i = 0; i < mask.size(); i += 4) painted += mask[i + 3] != 0;
        std::vector<std::uint8_t> picture = ColourMask(w, h, mask.data(), inks);
        const std::filesystem::path out = folder / file;
        if (!engine::Png::WriteFile(out.string(), w, h, picture.data())) {
            engine::Debug::LogError("Pictures: cannot write " + out.string());
            // Skipping here also leaves out the raw mask and keeps this paintable out of the level
            // picture.
            continue;
        }
        ++written;
        std::printf("[mask] %s -> %s (%.1f%% of its texels painted)\n", path.c_str(), out.string().c_str(),
                    100.0 * static_cast<double>(painted) / static_cast<double>(w * h));
        if (rawMasks) {
            std::filesystem::path raw = out;
            // Only the last extension is replaced, so NAME.png becomes NAME.mask.png. A failure to
            // write it is logged but changes neither the count nor the level picture.
            raw.replace_extension(".mask.png");
            if (!engine::Png::WriteFile(raw.string(), w, h, mask.data())) engine::Debug::LogError("Pictures: cannot write " + raw.string());
        }
        // Both vectors grow together and only for written pictures, which keeps the indexes
        // WriteLevelPicture relies on aligned.
        pictures.emplace_back(paintable, std::move(picture));
        sizes.emplace_back(w, h);
    }
    // The level picture is an extra: whether it succeeds or not, the returned count covers only
    // the paintables' own coloured files.
    if (level && !pictures.empty()) {
        std::set<std::string> none;
        const std::filesystem::path out = folder / MaskFileName(level->gameObject()->name(), none);
        if (WriteLevelPicture(out, pictures, sizes, legend))
            std::printf("[mask] the level from above -> %s\n", out.string().c_str());
        else
            engine::Debug::LogWarning("Pictures: the level has no surface to show from above");
    }
    return written;
}

}  // namespace Tolvern::App
