#pragma once
// The shape painter of a match: a circle batcher and a line batcher over the registered
// paintable renderers, with one material per exact shape count. Created disabled; the paint
// manager switches it on and off, and switching it off forgets every registration.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "paint/IShapesPainter.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;
class ShapesPainter2;

class ColorPainter : public engine::Behaviour {
public:
    static constexpr int maxShaderVariants = 32;

    // --- scene values
    engine::Shader* _paintShader = nullptr;
    engine::Shader* _paintShaderRGB = nullptr;
    engine::Shader* _paintLineShader = nullptr;
    std::vector<engine::Shader*> _paintShaders;     // entry c - 1 draws exactly c circles
    std::vector<engine::Shader*> _paintShadersRGB;  // the same in direct colours
    std::vector<engine::Shader*> _paintLineShaders; // entry c - 1 draws exactly c lines

    ColorPainter();
    ~ColorPainter() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void SwitchPaintMaterials(bool isRGB);
    void AddPaintable(PaintableRenderer* paintable);
    void RemovePaintable(PaintableRenderer* paintable);
    void ClearPaintables();

    IShapesPainter& Circles() const;
    IShapesPainter& Lines() const;
    bool IsRGB() const { return _isRGB; }
    // The camera that decides which shapes are on screen (given to both batchers).
    void SetLevelCamera(engine::Camera* camera);

    static const std::vector<std::shared_ptr<engine::Material>>& PaintMaterials() { return *_paintMaterials; }
    static const std::vector<std::shared_ptr<engine::Material>>& PaintLineMaterials() { return _paintLineMaterials; }
    static std::shared_ptr<engine::Material> CreateMaterial(engine::Shader* shader);
    // Drops every reference the shared circle and line materials hold to `texture` (a surface's
    // mask being released), so the texture is freed with its surface.
    static void ReleaseTexture(const engine::Texture* texture);
    // The material of a list for exactly `count` shapes, or null when the list is too short.
    static engine::Material* MaterialFor(const std::vector<std::shared_ptr<engine::Material>>& list, int count);

private:
    void Initialize();

    std::unique_ptr<ShapesPainter2> _circles;
    std::unique_ptr<ShapesPainter2> _lines;
    bool _isRGB = false;

    static inline std::vector<std::shared_ptr<engine::Material>> _defaultPaintMaterials;
    static inline std::vector<std::shared_ptr<engine::Material>> _rgbPaintMaterials;
    static inline std::vector<std::shared_ptr<engine::Material>> _paintLineMaterials;
    static inline const std::vector<std::shared_ptr<engine::Material>>* _paintMaterials = &_defaultPaintMaterials;
};

}  // namespace Paint
}  // namespace Tolvern
