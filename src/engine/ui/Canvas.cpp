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

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Camera* cam = canvas->eventCamera();
    int depth = 0;
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>()) {
        ++depth;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
        auto* rect = g->gameObject()->GetComponent<RectTransform>();
        if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, cam)) continue;
        results.push_back({g->gameObject(), canvas, canvas->sortingOrder, depth});
    }
}

}  // namespace engine
