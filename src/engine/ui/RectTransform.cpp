#include "engine/ui/RectTransform.h"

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

Vector2 RectTransform::CanvasPosition() const {
    Vector2 p;
    if (Layout(nullptr, &p)) return p;
    return CanvasPositionByLevels();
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

Vector2 RectTransform::CanvasPositionByLevels() const {
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return {0, 0};
    RectTransform* parent = parentRect();
    if (!parent) return anchoredPosition;
    Rect pr = parent->rect();
    Vector2 anchor = Lerp2(anchorMin, anchorMax, pivot);
    Vector2 local(pr.x + anchor.x * pr.width + anchoredPosition.x, pr.y + anchor.y * pr.height + anchoredPosition.y);
    return parent->CanvasPosition() + local;
}

namespace {
// The screen point in the root canvas's units (origin at the screen's centre); false for a
// rectangle outside a screen-space canvas or a canvas without a scale.
bool ScreenPointToCanvasPoint(const RectTransform* rect, Vector2 screenPoint, Vector2* canvasPoint) {
    if (!rect) return false;
    Canvas* c = rect->canvas();
    if (c) c = c->rootCanvas();
    if (!c || c->renderMode == RenderMode::WorldSpace) return false;
    float scale = c->scaleFactor();
    if (!(scale > 0)) return false;
    Vector2 half(0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height));
    *canvasPoint = (screenPoint - half) / scale;
    return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector2* localPoint) {
    Vector2 canvasPoint;
    if (!ScreenPointToCanvasPoint(rect, screenPoint, &canvasPoint)) return false;
    if (localPoint) *localPoint = canvasPoint - rect->CanvasPosition();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera*) {
    Vector2 canvasPoint;
    if (!ScreenPointToCanvasPoint(rect, screenPoint, &canvasPoint)) return false;
    Rect r;
    Vector2 position;
    if (!rect->Layout(&r, &position)) {
        r = rect->rect();
        position = rect->CanvasPosition();
    }
    Vector2 local = canvasPoint - position;
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
