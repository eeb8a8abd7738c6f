/*
 * Sets up and drives two batchers, one for circles and one for lines. Awake builds the materials
 * from the shader lists, creates the batchers and then switches the component off. While it is
 * enabled, each Update runs the CPU step of both batchers and then their GPU step. Surfaces are
 * registered with both batchers together, and disabling clears both. The material lists are
 * static, so the painter initialized last decides what they hold.
 */
#include "paint/ColorPainter.h"

#include "engine/render/Shader.h"

#include "paint/CPUDrawCircle.h"
#include "paint/CPUDrawLine.h"
#include "paint/GPUCirclesDrawer2.h"
#include "paint/GPULinesDrawer2.h"
#include "paint/PaintableRenderer.h"
#include "paint/ShapesPainter2.h"
#include "ui/CamerasController.h"

namespace Tolvern {
namespace Paint {

ColorPainter::ColorPainter() = default;
ColorPainter::~ColorPainter() = default;

void ColorPainter::Awake() {
    Initialize();
    SetEnabled(false);
}

void ColorPainter::Initialize() {
    // The level camera decides what is on screen; a scene without a cameras controller (or one
    // not yet awake) falls back to the main camera.
    engine::Camera* camera = CamerasController::GetLevelCamera();
    if (!camera) camera = engine::Camera::main();
    // The lists outlive a painter. Without emptying them, a second painter's materials would land
    // behind the first's and MaterialFor would go on finding the old ones.
    _defaultPaintMaterials.clear();
    _rgbPaintMaterials.clear();
    _paintLineMaterials.clear();
    for (engine::Shader* s : _paintShaders) _defaultPaintMaterials.push_back(CreateMaterial(s));
    for (engine::Shader* s : _paintShadersRGB) _rgbPaintMaterials.push_back(CreateMaterial(s));
    for (engine::Shader* s : _paintLineShaders) _paintLineMaterials.push_back(CreateMaterial(s));
    // The material for k circles is the k-th (MaterialFor); what the batches set in them is
    // made room for now.
    for (const auto* list : {&_defaultPaintMaterials, &_rgbPaintMaterials})
        for (size_t k = 0; k < list->size(); ++k)
            if ((*list)[k]) GPUCirclesDrawer2::PrepareMaterial(*(*list)[k], static_cast<int>(k) + 1);
    // Also undoes an RGB choice left in the static pointer by an earlier painter.
    SwitchPaintMaterials(false);
    _circles = std::make_unique<ShapesPainter2>([] { return std::make_unique<CPUDrawCircle>(); },
                                                [](PaintableRenderer* p) { return std::make_unique<GPUCirclesDrawer2>(p); });
    _lines = std::make_unique<ShapesPainter2>([] { return std::make_unique<CPUDrawLine>(); },
                                              [](PaintableRenderer* p) { return std::make_unique<GPULinesDrawer2>(p); });
    // Has to follow the creation of both batchers, which it dereferences.
    SetLevelCamera(camera);
}

IShapesPainter& ColorPainter::Circles() const { return *_circles; }
IShapesPainter& ColorPainter::Lines() const { return *_lines; }

void ColorPainter::SetLevelCamera(engine::Camera* camera) {
    _circles->SetCamera(camera);
    _lines->SetCamera(camera);
}

void ColorPainter::Update() {
    _circles->CPUDrawVisibleShapes();
    _lines->CPUDrawVisibleShapes();
    // Circles go before lines, so a line lands on top of a circle painted in the same frame.
    _circles->GPUDrawShapes();
    _lines->GPUDrawShapes();
}

void ColorPainter::OnDisable() { ClearPaintables(); }

void ColorPainter::SwitchPaintMaterials(bool isRGB) {
    _isRGB = isRGB;
    _paintMaterials = isRGB ? &_rgbPaintMaterials : &_defaultPaintMaterials;
}

void ColorPainter::AddPaintable(PaintableRenderer* paintable) {
    _circles->AddPaintable(paintable);
    _lines->AddPaintable(paintable);
    paintable->JoinedPainter(this);
}

void ColorPainter::RemovePaintable(PaintableRenderer* paintable) {
    _circles->RemovePaintable(paintable);
    _lines->RemovePaintable(paintable);
}

void ColorPainter::ClearPaintables() {
    // The batchers are null until Initialize has run, so an earlier call does nothing.
    if (_circles) _circles->ClearShapes();
    if (_lines) _lines->ClearShapes();
}

std::shared_ptr<engine::Material> ColorPainter::CreateMaterial(engine::Shader* shader) {
    return std::make_shared<engine::Material>(shader);
}

void ColorPainter::ReleaseTexture(const engine::Texture* texture) {
    if (!texture) return;
    const int mainTex = engine::Shader::PropertyToID("_MainTex");
    // A material keeps the last texture set in it after the draw is over, so every list is
    // searched, including the colour set not in use.
    for (const auto* list : {&_defaultPaintMaterials, &_rgbPaintMaterials, &_paintLineMaterials})
        for (const auto& m : *list)
            if (m && m->GetTexture(mainTex).get() == texture) m->SetTexture(mainTex, nullptr);
}

engine::Material* ColorPainter::MaterialFor(const std::vector<std::shared_ptr<engine::Material>>& list, int count) {
    // Counts start at 1: with 32 materials, 1 gives entry 0, 32 gives entry 31, and 0 or 33 gives
    // null.
    if (count < 1 || count > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(count - 1)].get();
}

}  // namespace Paint
}  // namespace Tolvern
