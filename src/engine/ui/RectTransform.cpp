#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// Weak handles: the list holds no object alive, and an engine reset leaves only dead entries.
std::vector<Handle<RectTransform>> g_watchedRects;
bool g_dimensionsHooked = false;
}  // namespace

int RectTransform::AddDimensionsChangeListener(std::function<void()> fn) {
    if (dimensionListeners_.empty()) {
        Rect r = rect();
        lastSize_ = Vector2(r.width, r.height);
        g_watchedRects.emplace_back(this);
    }
    int token = nextListenerToken_++;
    dimensionListeners_.emplace_back(token, std::move(fn));
    return token;
}

void RectTransform::RemoveDimensionsChangeListener(int token) {
    std::erase_if(dimensionListeners_, [token](const auto& l) { return l.first == token; });
    if (dimensionListeners_.empty())
        std::erase_if(g_watchedRects, [this](const Handle<RectTransform>& h) { return h.Get() == this || !h.Get(); });
}

void RectTransform::CheckDimensionsAll() {
    std::erase_if(g_watchedRects, [](const Handle<RectTransform>& h) { return h.Get() == nullptr; });
    // A listener may add or remove listeners anywhere: walk a copy, and each rect's own list
    // as it was when its change was seen.
    const std::vector<Handle<RectTransform>> watched = g_watchedRects;
    for (const Handle<RectTransform>& h : watched) {
        RectTransform* rt = h.Get();
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        Rect r = rt->rect();
        Vector2 size(r.width, r.height);
        if (size == rt->lastSize_) continue;
        rt->lastSize_ = size;
        const auto listeners = rt->dimensionListeners_;
        for (const auto& l : listeners) {
            if (!h.Get()) break;
            l.second();
        }
    }
}

void RectTransform::InstallFrameHook() {
    if (g_dimensionsHooked) return;
    g_dimensionsHooked = true;
    FrameLoop::AddPhaseCallback(FramePhase::Canvas, [] { RectTransform::CheckDimensionsAll(); });
}

RectTransform* RectTransform::parentRect() const {
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

namespace {
// Longer chains than this are laid out level by level from the top, as the rules read.
constexpr int kChainDepth = 32;
}  // namespace

// Both of a rectangle's layout answers in one walk up its chain and one pass down it: each
// level's rectangle needs its parent's, so asking level by level would lay the upper levels out
// again for every level below (the same arithmetic, in the same order, either way).
bool RectTransform::Layout(Rect* ownRect, Vector2* canvasPosition) const {
    const RectTransform* chain[kChainDepth];
    int n = 0;
    const RectTransform* top = this;
    Rect topRect;
    Vector2 topPosition;
    for (;;) {
        if (auto* c = top->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            Vector2 size = c->size();
            topRect = Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
            topPosition = {0, 0};
            break;
        }
        Transform* p = top->transform()->parent();
        RectTransform* parent = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!parent) {
            Vector2 size = top->sizeDelta;
            topRect = Rect(-top->pivot.x * size.x, -top->pivot.y * size.y, size.x, size.y);
            topPosition = top->anchoredPosition;
            break;
        }
        if (n == kChainDepth) return false;
        chain[n++] = top;
        top = parent;
    }
    Rect pr = topRect;
    Vector2 position = topPosition;
    for (int i = n - 1; i >= 0; --i) {
        const RectTransform* r = chain[i];
        Vector2 size = Vector2::Scale(r->anchorMax - r->anchorMin, Vector2(pr.width, pr.height)) + r->sizeDelta;
        Vector2 anchor = Lerp2(r->anchorMin, r->anchorMax, r->pivot);
        Vector2 local(pr.x + anchor.x * pr.width + r->anchoredPosition.x,
                      pr.y + anchor.y * pr.height + r->anchoredPosition.y);
        position = position + local;
        pr = Rect(-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y);
    }
    if (ownRect) *ownRect = pr;
    if (canvasPosition) *canvasPosition = position;
    return true;
}

Rect RectTransform::rect() const {
    Rect r;
    if (Layout(&r, nullptr)) return r;
    return RectByLevels();
}

namespace {
// The screen's middle, where a screen-space root canvas is posed.
Vector3 ScreenMiddle() { return {0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height), 0}; }

bool IsScreenSpaceRoot(const Canvas* c, bool canvasAbove) {
    return c && !canvasAbove && c->renderMode != RenderMode::WorldSpace;
}

// A root canvas's scale factor without looking for a root again.
float RootScale(const GameObject* go) {
    auto* scaler = go->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->Scale() : 1.0f;
}

// A UI object's rectangle: almost always its second component (added right after the object
// was made), recognised there by its type's name pointer (equal pointers are the same type);
// else the ordinary look-up. The pose hooks run on every pose read and write of a UI object.
RectTransform* RectOn(const GameObject* go) {
    if (go->componentCount() > 1) {
        Component* c = go->componentAt(1);
        if (typeid(*c).name() == typeid(RectTransform).name()) return static_cast<RectTransform*>(c);
    }
    return go->GetComponent<RectTransform>();
}

// A parent chain's scale: the product of the local scales while no level turns (the common
// case), else the world matrix's.
Vector3 ChainScale(const Transform* p) {
    Vector3 s(1, 1, 1);
    for (const Transform* t = p; t; t = t->parent()) {
        const Quaternion q = t->localRotation();
        if (q.x != 0 || q.y != 0 || q.z != 0) return p->lossyScale();
        s = Vector3::Scale(s, t->storedLocalScale());
    }
    return s;
}

// What the pass down a chain leaves for its bottom transform.
struct ChainEnd {
    bool screenRoot = false;     // the bottom is a screen-space root canvas
    bool hasParentRect = false;  // the bottom is laid out in a parent rectangle
    Rect parentRect;
};

// The views of every UI-driven transform from `bottom` up to the root, in one pass down the chain:
// each level's rectangle is laid out in its parent's, as RectTransform::Layout does.
ChainEnd RefreshChain(const Transform* bottom) {
    constexpr int kMax = 64;
    const Transform* chain[kMax];
    int n = 0;
    for (const Transform* t = bottom; t; t = t->parent()) {
        if (n == kMax) {
            // Deeper than the pass holds: lay the upper part out first, then this part.
            RefreshChain(t);
            break;
        }
        chain[n++] = t;
    }
    bool canvasAbove = false;
    bool haveParentRect = false;
    Rect pr;
    // An upper part laid out by the recursion above: whether a canvas and a rectangle are right
    // above this part.
    if (n == kMax && chain[n - 1]->parent()) {
        const Transform* p = chain[n - 1]->parent();
        canvasAbove = p->gameObject()->GetComponentInParent<Canvas>(true) != nullptr;
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) {
            pr = prt->rect();
            haveParentRect = true;
        }
    }
    ChainEnd end;
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        if (i == 0) {
            end.hasParentRect = haveParentRect;
            end.parentRect = pr;
        }
        if (!t->uiDriven()) {
            haveParentRect = false;
            continue;
        }
        // Below the root canvas only the rectangles matter (a nested canvas is laid out as one).
        Canvas* canvas = canvasAbove ? nullptr : t->gameObject()->GetComponent<Canvas>();
        if (IsScreenSpaceRoot(canvas, canvasAbove)) {
            const float s = RootScale(t->gameObject());
            Vector3 middle = ScreenMiddle();
            Vector3 scale(s, s, s);
            if (const Transform* p = t->parent()) {
                middle = p->InverseTransformPoint(middle);
                Vector3 ps = ChainScale(p);
                scale = {ps.x != 0 ? s / ps.x : 0, ps.y != 0 ? s / ps.y : 0, ps.z != 0 ? s / ps.z : 0};
            }
            middle.z = t->storedLocalPosition().z;
            t->StoreUiView(middle, &scale);
            const Vector2 size = s > 0 ? Vector2(static_cast<float>(Screen::width) / s,
                                                 static_cast<float>(Screen::height) / s)
                                       : Vector2(0, 0);
            pr = Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
            haveParentRect = true;
            canvasAbove = true;
            if (i == 0) end.screenRoot = true;
            continue;
        }
        if (canvas) canvasAbove = true;
        RectTransform* r = RectOn(t->gameObject());
        if (!r) {
            haveParentRect = false;
            continue;
        }
        Vector2 size;
        Vector3 local = t->storedLocalPosition();
        if (haveParentRect) {
            size = Vector2::Scale(r->anchorMax - r->anchorMin, Vector2(pr.width, pr.height)) + r->sizeDelta;
            Vector2 anchor = Lerp2(r->anchorMin, r->anchorMax, r->pivot);
            local.x = pr.x + anchor.x * pr.width + r->anchoredPosition.x;
            local.y = pr.y + anchor.y * pr.height + r->anchoredPosition.y;
        } else {
            size = r->sizeDelta;
            local.x = r->anchoredPosition.x;
            local.y = r->anchoredPosition.y;
        }
        t->StoreUiView(local, nullptr);
        pr = Rect(-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y);
        haveParentRect = true;
    }
    return end;
}

void RefreshUiViews(const Transform* bottom) { RefreshChain(bottom); }

// A written local position of a driven transform goes into its rectangle (the anchored position
// that puts its pivot there, from the parent rectangle of the same pass); a screen-space root
// canvas keeps its place (the next read poses it again).
void WriteUiView(Transform* t, Vector3 local) {
    RectTransform* r = RectOn(t->gameObject());
    if (!r) return;
    const Vector3 written = local;
    const ChainEnd end = RefreshChain(t);  // lays out the parents (and restores t's own view)
    if (end.screenRoot) return;
    Vector2 ref(0, 0);
    if (end.hasParentRect) {
        const Vector2 anchor = Lerp2(r->anchorMin, r->anchorMax, r->pivot);
        ref = {end.parentRect.x + anchor.x * end.parentRect.width, end.parentRect.y + anchor.y * end.parentRect.height};
    }
    r->anchoredPosition = Vector2(written.x - ref.x, written.y - ref.y);
    t->StoreUiView(written, nullptr);
}
}  // namespace

void RectTransform::InstallPoseHooks() { Transform::SetUiHooks(&RefreshUiViews, &WriteUiView); }

RectTransform::RectTransform() {
    InstallPoseHooks();
    if (Transform* t = transform()) t->SetUiDriven(true);
}

Vector2 RectTransform::AnchorReference() const {
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return {0, 0};
    RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    Rect pr = parent->rect();
    Vector2 anchor = Lerp2(anchorMin, anchorMax, pivot);
    return {pr.x + anchor.x * pr.width, pr.y + anchor.y * pr.height};
}

Vector2 RectTransform::CanvasPosition() const {
    const Vector3 world = transform()->position();
    Canvas* c = canvas();
    if (c) c = c->rootCanvas();
    if (!c || c->renderMode == RenderMode::WorldSpace) return {world.x, world.y};
    const Vector3 root = c->transform()->position();
    const float s = c->scaleFactor();
    if (!(s > 0)) return {0, 0};
    return {(world.x - root.x) / s, (world.y - root.y) / s};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::DrawnScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Vector2 RectTransform::DrawnScreenCentre() const {
    const Rect r = rect();
    const Vector3 p = transform()->TransformPoint({r.x + 0.5f * r.width, r.y + 0.5f * r.height, 0});
    return {p.x, p.y};
}

Rect RectTransform::RectByLevels() const {
    Vector2 size;
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        size = c->size();
        return Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
    }
    if (RectTransform* parent = parentRect()) {
        Rect pr = parent->rect();
        size = Vector2::Scale(anchorMax - anchorMin, Vector2(pr.width, pr.height)) + sizeDelta;
    } else {
        size = sizeDelta;
    }
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}


namespace {
// Whether the rectangle lies in a screen-space canvas (where world positions are screen pixels).
bool InScreenSpaceCanvas(const RectTransform* rect) {
    if (!rect) return false;
    Canvas* c = rect->canvas();
    if (c) c = c->rootCanvas();
    return c && c->renderMode != RenderMode::WorldSpace && c->scaleFactor() > 0;
}
}  // namespace

bool RectTransformUtility::ScreenPointToPlane(const Matrix4x4& m, Vector2 screenPoint, Vector2* local) {
    // The local point (x, y, 0) drawn at the screen point: m's x and y rows over x and y.
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float det = a * d - b * c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float px = screenPoint.x - m(0, 3), py = screenPoint.y - m(1, 3);
    if (local) *local = Vector2((d * px - b * py) / det, (a * py - c * px) / det);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector2* localPoint) {
    if (!InScreenSpaceCanvas(rect)) return false;
    return ScreenPointToPlane(rect->transform()->localToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, &local)) return false;
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
