#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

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
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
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
// per graphic below them (the answer is an AND over the chain: the same either way).
void WalkBelow(Transform* t, Canvas* canvas, Camera* cam, Vector2 point, int& depth, std::vector<RaycastResult>& results,
               bool groupsAllow) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // A nested canvas that is switched off takes no hits, nor does anything below it.
    if (auto* nested = go->GetComponent<Canvas>(); nested && nested != canvas && !nested->enabled()) return;
    const bool allowed = groupsAllow && GroupsHereAllowRaycasts(go);
    RectTransform* rect = nullptr;
    bool rectLooked = false;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (!c->isGraphic()) continue;
        auto* g = static_cast<Graphic*>(c);
        ++depth;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!allowed) continue;
        if (!rectLooked) {
            rect = go->GetComponent<RectTransform>();
            rectLooked = true;
        }
        if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(rect, point, cam)) continue;
        results.push_back({go, canvas, canvas->sortingOrder, depth});
    }
    for (int c = 0; c < t->childCount(); ++c) WalkBelow(t->GetChild(c), canvas, cam, point, depth, results, allowed);
}

}  // namespace

void GraphicRaycaster::Walk(Transform* t, Canvas* canvas, Camera* cam, Vector2 point, int& depth,
                            std::vector<RaycastResult>& results) const {
    Transform* parent = t->parent();
    WalkBelow(t, canvas, cam, point, depth, results, !parent || CanvasGroup::AllowsRaycasts(parent->gameObject()));
}

}  // namespace engine
