#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

// A canvas poses its object: a screen-space root sits at the screen's middle with its scale.
Canvas::Canvas() {
    RectTransform::InstallPoseHooks();
    if (Transform* t = transform()) t->SetUiDriven(true);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->Scale() : 1.0f;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    if (!(s > 0)) return {0, 0};
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float CanvasScaler::Scale() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (!(w > 0 && h > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // Matched wholly to one side the power of the logarithm is that side's ratio (the pose of
    // every UI read asks for it).
    if (m == 0) return w / referenceResolution.x;
    if (m == 1) return h / referenceResolution.y;
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

namespace {
// Weak handles: the list holds no object alive, and an engine reset leaves only dead entries.
std::vector<Handle<GraphicRaycaster>> g_raycasters;
}  // namespace

std::vector<Handle<GraphicRaycaster>>& GraphicRaycaster::Enabled() {
    std::erase_if(g_raycasters, [](const Handle<GraphicRaycaster>& h) { return h.Get() == nullptr; });
    return g_raycasters;
}

void GraphicRaycaster::OnEnable() {
    for (auto& h : Enabled())
        if (h.Get() == this) return;
    g_raycasters.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(g_raycasters, [this](const Handle<GraphicRaycaster>& h) { return h.Get() == this || !h.Get(); });
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    int depth = 0;
    Walk(transform(), canvas, canvas->eventCamera(), screenPoint, depth, results);
}

namespace {

// Whether the active canvas groups on this one object allow hits.
bool GroupsHereAllowRaycasts(const GameObject* go) {
    for (size_t i = 0, n = go->componentCount(); i < n; ++i)
        if (auto* g = go->componentAt(i)->As<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->blocksRaycasts)
            return false;
    return true;
}

// The walk below a raycaster's canvas: `groupsAllow` is CanvasGroup::AllowsRaycasts of the
// parent, carried down so each object's groups are looked at once per raycast instead of once
// per graphic below them (the answer is an AND over the chain: the same either way). Each level's
// pose is carried down too (the parent's world matrix and rectangle), so a graphic's hit test
// costs no walk up its chain: the same layout and pose as RectTransform and Transform give.
struct WalkPose {
    Matrix4x4 world;
    Rect rect;
    bool hasRect = false;
};

void WalkNode(Transform* t, const WalkPose& pose, RectTransform* rect, Canvas* canvas, Vector2 point, int& depth,
              std::vector<RaycastResult>& results, bool allowed);

void WalkBelow(Transform* t, const WalkPose& parent, Canvas* canvas, Vector2 point, int& depth,
               std::vector<RaycastResult>& results, bool groupsAllow) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // A nested canvas that is switched off takes no hits, nor does anything below it.
    auto* nested = go->GetComponent<Canvas>();
    if (nested && nested != canvas && !nested->enabled()) return;
    const bool allowed = groupsAllow && GroupsHereAllowRaycasts(go);
    RectTransform* rect = t->uiDriven() ? go->GetComponent<RectTransform>() : nullptr;
    WalkPose pose;
    Vector3 local = t->storedLocalPosition();
    if (rect) {
        Vector2 size;
        if (parent.hasRect) {
            const Rect& pr = parent.rect;
            size = Vector2::Scale(rect->anchorMax - rect->anchorMin, Vector2(pr.width, pr.height)) + rect->sizeDelta;
            const Vector2 anchor(rect->anchorMin.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->pivot.x,
                                 rect->anchorMin.y + (rect->anchorMax.y - rect->anchorMin.y) * rect->pivot.y);
            local.x = pr.x + anchor.x * pr.width + rect->anchoredPosition.x;
            local.y = pr.y + anchor.y * pr.height + rect->anchoredPosition.y;
        } else {
            size = rect->sizeDelta;
            local.x = rect->anchoredPosition.x;
            local.y = rect->anchoredPosition.y;
        }
        t->StoreUiView(local, nullptr);
        pose.rect = Rect(-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y);
        pose.hasRect = true;
    }
    pose.world = parent.world * Matrix4x4::TRS(local, t->localRotation(), t->storedLocalScale());
    WalkNode(t, pose, rect, canvas, point, depth, results, allowed);
}

void WalkNode(Transform* t, const WalkPose& pose, RectTransform* rect, Canvas* canvas, Vector2 point, int& depth,
              std::vector<RaycastResult>& results, bool allowed) {
    GameObject* go = t->gameObject();
    bool planeLooked = false, onPlane = false;
    Vector2 hit;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (!c->isGraphic()) continue;
        auto* g = static_cast<Graphic*>(c);
        ++depth;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!allowed || !rect) continue;
        if (!planeLooked) {
            planeLooked = true;
            onPlane = RectTransformUtility::ScreenPointToPlane(pose.world, point, &hit);
        }
        const Rect& r = pose.rect;
        if (!onPlane || hit.x < r.xMin() || hit.x > r.xMax() || hit.y < r.yMin() || hit.y > r.yMax()) continue;
        results.push_back({go, canvas, canvas->sortingOrder, depth});
    }
    for (int c = 0; c < t->childCount(); ++c) WalkBelow(t->GetChild(c), pose, canvas, point, depth, results, allowed);
}

}  // namespace

void GraphicRaycaster::Walk(Transform* t, Canvas* canvas, Camera*, Vector2 point, int& depth,
                            std::vector<RaycastResult>& results) const {
    Transform* parent = t->parent();
    // The canvas's own place comes from its chain (a root canvas is posed at the screen's middle).
    WalkPose above;
    above.world = parent ? parent->localToWorldMatrix() : Matrix4x4::identity;
    if (auto* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr) {
        above.rect = prt->rect();
        above.hasRect = true;
    }
    t->localPosition();  // poses a root canvas
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) {
        // Its rectangle is the screen over the scale, whatever its own fields say.
        WalkPose pose;
        pose.world = t->localToWorldMatrix();
        Vector2 size = c->size();
        pose.rect = Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
        pose.hasRect = true;
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        const bool allowed = (!parent || CanvasGroup::AllowsRaycasts(parent->gameObject())) && GroupsHereAllowRaycasts(go);
        WalkNode(t, pose, go->GetComponent<RectTransform>(), canvas, point, depth, results, allowed);
        return;
    }
    WalkBelow(t, above, canvas, point, depth, results, !parent || CanvasGroup::AllowsRaycasts(parent->gameObject()));
}

}  // namespace engine
