/*
 * Keeps a registry of existing cameras and, in each render phase, turns it into a depth-ordered
 * list of live ones that raise onPreRender, leave copies of their view volumes behind and then
 * draw. Those volumes test world boxes in eye space, both to skip renderers while drawing and to
 * answer visibility questions after the phase. Drawing runs in software: vertices go through the
 * projection's matrices, the rasterizer yields pixels, and the camera's own depth buffer decides
 * which shader colour stays in the target's texels.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"

namespace engine {

StaticEvent<Camera*> Camera::onPreRender;

namespace {

// A function-local static is built on first use, so a camera constructed during static
// initialisation elsewhere still finds a working list.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}

// A camera leaves the registry only in its destructor, so one already marked destroyed can still
// be listed; the walks that count, pick or render cameras filter with this.
bool Live(const Camera* c) { return c->isActiveAndEnabled() && !c->IsDestroyed(); }

// Every camera constructor calls this, but the callback is added a single time; otherwise
// RenderAll would run once per camera in each frame.
void HookIntoFrameLoop() {
    static std::once_flag once;
    std::call_once(once, [] { FrameLoop::AddPhaseCallback(FramePhase::Render, [] { Camera::RenderAll(); }); });
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
    HookIntoFrameLoop();
}

// Erasing with std::remove keeps the others in creation order, which main() and the tie-break in
// RenderAll depend on.
Camera::~Camera() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

int Camera::allCamerasCount() {
    return static_cast<int>(std::count_if(Registry().begin(), Registry().end(), Live));
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (Live(c) && c->gameObject() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Clamps the edges of the viewport, not its size, so a part hanging outside the target is cut off.
// With rect x from -0.25 to 0.5 on a target 200 wide, the result starts at 0 and is 100 wide, and
// the aspect ratio follows that cut size.
Rect Camera::pixelRect() const {
    float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width);
    float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height);
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    // Without a transform the pose stays at the CameraProjection defaults.
    if (Transform* t = transform()) {
        p.position = t->position();
        p.rotation = t->rotation();
    }
    p.fieldOfView = fieldOfView;
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.pixelRect = pixelRect();
    return p;
}

namespace {

// What the visibility test needs of a camera, worked out once for a pass over many boxes (the
// view matrix is an inverse, the half sizes a tangent).
struct ViewVolume {
    Matrix4x4 view;
    float hh = 0, hw = 0, nearClip = 0, farClip = 0;
    bool ortho = false;

    // In perspective the half sizes are those at eye depth 1 and are scaled by depth later: a
    // field of view of 60 gives tan(30°) = 0.577, so 5.77 at depth 10. In orthographic mode they
    // are world units and hold at every depth.
    static ViewVolume Of(const Camera& cam) {
        ViewVolume v;
        CameraProjection p = cam.projection();
        v.view = p.worldToCameraMatrix();
        v.hh = cam.orthographic ? cam.orthographicSize : std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        v.hw = v.hh * p.aspect();
        v.nearClip = cam.nearClipPlane;
        v.farClip = cam.farClipPlane;
        v.ortho = cam.orthographic;
        return v;
    }

    // Moves the eight corners into eye space, the three bits of i picking min or max per axis, and
    // rejects the box only if one plane has all of them outside. The answer errs towards visible:
    // a box beyond an edge of the volume, split between two planes, still passes. The side planes
    // are plain linear inequalities, so corners with negative z need no special case.
    bool Sees(const Bounds& b) const {
        Vector3 mn = b.min(), mx = b.max();
        Vector3 c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = view.MultiplyPoint3x4(Vector3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z));
        // Separated when every corner lies outside one plane of the view volume.
        auto allOutside = [&](auto outside) {
            for (const Vector3& v : c)
                if (!outside(v)) return false;
            return true;
        };
        if (allOutside([&](const Vector3& v) { return v.z < nearClip; })) return false;
        if (allOutside([&](const Vector3& v) { return v.z > farClip; })) return false;
        const bool o = ortho;
        auto scale = [o](const Vector3& v) { return o ? 1.0f : v.z; };
        if (allOutside([&](const Vector3& v) { return v.x > hw * scale(v); })) return false;
        if (allOutside([&](const Vector3& v) { return v.x < -hw * scale(v); })) return false;
        if (allOutside([&](const Vector3& v) { return v.y > hh * scale(v); })) return false;
        if (allOutside([&](const Vector3& v) { return v.y < -hh * scale(v); })) return false;
        return true;
    }
};

}  // namespace

bool Camera::CanSee(const Bounds& b) const { return ViewVolume::Of(*this).Sees(b); }

void Camera::Render() {
    if (!targetTexture) return;
    RenderTexture& target = *targetTexture;
    target.EnsureCreated();
    target.Clear(backgroundColor);
    const int W = target.width(), H = target.height();
    // Holds eye depths, not clip z. Starting at the far plane with the strict comparison below
    // means a surface exactly at that distance is not drawn.
    depthBuffer_.assign(static_cast<std::size_t>(W) * H, farClipPlane);
    CameraProjection proj = projection();
    const Rect px = proj.pixelRect;
    const Matrix4x4 view = proj.worldToCameraMatrix();
    const Matrix4x4 projection = proj.projectionMatrix();
    const ViewVolume volume = ViewVolume::Of(*this);
    std::uint8_t* dst = target.mutableTexels();
    Rasterizer raster;
    struct V {
        Varyings v;
        float sx, sy, depth;
    };
    std::vector<V> verts;

    for (Renderer* r : Renderer::AllRenderers()) {
        // Layer n is bit n of the mask, so layer 8 tests bit value 256; the & 31 keeps the shift
        // within the mask's width.
        if (!r->isDrawable() || !(cullingMask & (1 << (r->effectiveLayer() & 31)))) continue;
        const Mesh* mesh = r->meshForDrawing();
        if (!mesh || !volume.Sees(r->bounds())) continue;
        const Matrix4x4 model = r->localToWorldMatrix();
        const auto& pos = mesh->vertices();
        const auto& nrm = mesh->normals();
        const auto& uv0 = mesh->uv();
        const auto& uv1 = mesh->uv2();
        verts.resize(pos.size());
        for (std::size_t i = 0; i < pos.size(); ++i) {
            Vector3 world = model.MultiplyPoint3x4(pos[i]);
            Vector3 eye = view.MultiplyPoint3x4(world);
            Vector4 clip = projection * Vector4(eye.x, eye.y, eye.z, 1.0f);
            float w = orthographic ? 1.0f : clip.w;
            V& out = verts[i];
            out.v.clip = clip;
            out.v.worldPos = world;
            // Normals and both uv sets may be shorter than the position list; vertices without an
            // entry get zeros instead of a read past the end.
            out.v.worldNormal = i < nrm.size() ? model.MultiplyVector(nrm[i]) : Vector3::zero;
            out.v.uv0 = i < uv0.size() ? uv0[i] : Vector2::zero;
            out.v.uv1 = i < uv1.size() ? uv1[i] : Vector2::zero;
            out.depth = eye.z;
            // Maps -1..1 to the viewport: 0.5 after the divide lands at 0.75 of its width, pixel
            // 150 in one 200 wide starting at 0. A vertex in the eye's own plane has w = 0 and
            // gets a far-off placeholder; with a positive near plane its triangles are dropped
            // below before it is used.
            out.sx = w != 0.0f ? px.x + (clip.x / w * 0.5f + 0.5f) * px.width : -1e9f;
            out.sy = w != 0.0f ? px.y + (clip.y / w * 0.5f + 0.5f) * px.height : -1e9f;
        }
        const auto& mats = r->sharedMaterials();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            if (mesh->GetTopology(s) != MeshTopology::Triangles) continue;
            // Submeshes beyond the end of the material list get no material and are skipped.
            const Material* m = s < static_cast<int>(mats.size()) ? mats[s].get() : nullptr;
            Shader* shader = m ? m->shader() : nullptr;
            if (!shader) continue;
            ShaderProgram& program = shader->program();
            // Binding once per submesh must come before its triangles, since Forward is called on
            // this same program for every pixel that survives.
            program.Bind(MaterialView(*m, r->propertyBlockForDrawing()));
            const std::vector<int>& idx = mesh->GetIndices(s);
            // Indices left over after the last full triple are ignored.
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                const V* tv[3] = {&verts[idx[t]], &verts[idx[t + 1]], &verts[idx[t + 2]]};
                // Triangles crossing the near plane are dropped rather than clipped: views of
                // a level keep whole surfaces in front of the lens.
                if (tv[0]->depth < nearClipPlane || tv[1]->depth < nearClipPlane || tv[2]->depth < nearClipPlane)
                    continue;
                RasterTriangle tri{{tv[0]->sx, tv[1]->sx, tv[2]->sx}, {tv[0]->sy, tv[1]->sy, tv[2]->sy}};
                raster.Draw(tri, W, H, nullptr, 0, [&](int x, int y, const TexelWeights& w, std::uint64_t) {
                    // The rasterizer is given the whole target, so the viewport limits are applied
                    // here, pixel by pixel; right and upper edges are exclusive.
                    if (x < px.x || x >= px.x + px.width || y < px.y || y >= px.y + px.height) return;
                    // Perspective-correct weights (eye depth is the divisor).
                    float q0 = w.w0 / tv[0]->depth, q1 = w.w1 / tv[1]->depth, q2 = w.w2 / tv[2]->depth;
                    if (orthographic) q0 = w.w0, q1 = w.w1, q2 = w.w2;
                    float sum = q0 + q1 + q2;
                    // Written as a negation so that a NaN sum is rejected along with zero and
                    // negative ones.
                    if (!(sum > 0.0f)) return;
                    // Normalising makes the weights add up to 1 again. Halfway on screen between
                    // depths 2 and 6, the raw weights 0.25 and 0.083 become 0.75 and 0.25, giving
                    // a depth of 3, not the linear 4.
                    q0 /= sum, q1 /= sum, q2 /= sum;
                    float d = tv[0]->depth * q0 + tv[1]->depth * q1 + tv[2]->depth * q2;
                    float& zb = depthBuffer_[static_cast<std::size_t>(y) * W + x];
                    // At equal depth the surface drawn first stays. The far plane cuts per pixel,
                    // so a triangle crossing it keeps its nearer part.
                    if (!(d < zb) || d > farClipPlane) return;
                    zb = d;
                    Varyings v;
                    v.clip = tv[0]->v.clip * q0 + tv[1]->v.clip * q1 + tv[2]->v.clip * q2;
                    v.worldPos = tv[0]->v.worldPos * q0 + tv[1]->v.worldPos * q1 + tv[2]->v.worldPos * q2;
                    v.worldNormal = tv[0]->v.worldNormal * q0 + tv[1]->v.worldNormal * q1 + tv[2]->v.worldNormal * q2;
                    v.uv0 = tv[0]->v.uv0 * q0 + tv[1]->v.uv0 * q1 + tv[2]->v.uv0 * q2;
                    v.uv1 = tv[0]->v.uv1 * q0 + tv[1]->v.uv1 * q1 + tv[2]->v.uv1 * q2;
                    Color c = program.Forward(v);
                    // Rows are tightly packed, four bytes per texel. The colour replaces what was
                    // there without blending, alpha included.
                    std::uint8_t* p = dst + (static_cast<std::size_t>(y) * W + x) * 4;
                    p[0] = Texture::ToUnorm8(c.r);
                    p[1] = Texture::ToUnorm8(c.g);
                    p[2] = Texture::ToUnorm8(c.b);
                    p[3] = Texture::ToUnorm8(c.a);
                });
            }
        }
    }
    target.Touch();
}

namespace {

// What the last render phase saw with: each enabled camera's view and culling mask. Plain values,
// replaced at every phase; renderers made after it answer for the next phase only.
struct KeptView {
    ViewVolume volume;
    int cullingMask = -1;
};
std::vector<KeptView>& KeptViews() {
    static std::vector<KeptView> views;  // reused: the render phase runs every frame
    return views;
}
// Zero means no phase has run yet, and SeenAtLastRender then answers false.
uint64_t renderPasses = 0;

// Sets the renderer's present state, layer and box against the kept views, so one that moved since
// the phase is judged at its new place. The box is not measured at all when no view's mask
// includes the layer.
bool Seen(const Renderer& r, const std::vector<KeptView>& views) {
    if (!r.isDrawable()) return false;
    // The box once per renderer, whatever the number of cameras.
    bool measured = false;
    Bounds box;
    for (const KeptView& v : views) {
        if (!(v.cullingMask & (1 << (r.effectiveLayer() & 31)))) continue;
        if (!measured) {
            box = r.bounds();
            measured = true;
        }
        if (v.volume.Sees(box)) return true;
    }
    return false;
}

}  // namespace

uint64_t Camera::RenderPasses() { return renderPasses; }

bool Camera::SeenAtLastRender(const Renderer& r) { return renderPasses != 0 && Seen(r, KeptViews()); }

void Camera::RenderAll() {
    static std::vector<Camera*> live;  // reused: the render phase runs every frame
    live.clear();
    for (Camera* c : Registry())
        if (Live(c)) live.push_back(c);
    // By depth, keeping creation order among equals; an insertion sort needs no scratch memory.
    for (std::size_t i = 1; i < live.size(); ++i)
        for (std::size_t j = i; j > 0 && live[j]->depth < live[j - 1]->depth; --j) std::swap(live[j], live[j - 1]);
    // List and order are settled before the callbacks, the views after them: a camera moved in a
    // callback is culled and drawn from its new pose in this phase, while a changed depth reorders
    // only the next one.
    for (Camera* c : live) onPreRender.Raise(c);
    std::vector<KeptView>& views = KeptViews();
    views.clear();
    for (Camera* c : live) views.push_back({ViewVolume::Of(*c), c->cullingMask});
    // Counted before the watched renderers are told, so code reading the count at that point
    // already sees this phase.
    ++renderPasses;
    // Only renderers a game rule reads are decided now; the others when (if ever) read.
    for (Renderer* r : Renderer::WatchedRenderers()) r->SetVisibleFromLastRender(Seen(*r, views));
    for (Camera* c : live) c->Render();
}

}  // namespace engine
