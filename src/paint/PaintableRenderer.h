#pragma once
// The paint of one surface: two mask textures and two wave textures in the object's UV space,
// each pair drawn in ping-pong (the painters read texture 1 and write texture 2, after a swap),
// and the surface material(s) that show them with the team colours.
#include <functional>
#include <memory>
#include <vector>

#include "core/Colors/TeamColors.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "paint/IRenderer.h"

namespace Tolvern {
namespace Paint {

class ColorPainter;
class WavePainter;

class PaintableRenderer : public engine::Behaviour, public IRenderer {
public:
    // The surface material adapter: one material, or every material of a multi-material object.
    class IMaterialRenderer {
    public:
        virtual ~IMaterialRenderer() = default;
        virtual void DisableDeathPaint() = 0;
        virtual void UpdateMaterial() = 0;
        virtual void SetCustomColor(engine::Color color) = 0;
        virtual void SetDeadRange(engine::Vector4 range, int index) = 0;
        virtual void SetTeamColor(int teamIndex, engine::Color color) = 0;
        virtual void EnableDeathPaint() = 0;
        virtual void SetTeamColors(const std::vector<TeamColors>& teamColors, engine::Color deathTeamColor) = 0;
        virtual void ReassignWave() = 0;
        virtual void ReassignMask() = 0;
        // Every material this adapter writes to.
        virtual void ForEachMaterial(const std::function<void(engine::Material&)>& f) = 0;
    };
    class SingleMaterialRenderer;
    class MultipleMaterialRenderer;

    static constexpr int maxTeams = 10;

    // --- scene values
    int TEXTURE_SIZE = 512;
    std::shared_ptr<engine::Texture> _albedo;
    bool _useDebugMask = false;
    bool _renderOnWalls = false;
    engine::Renderer* _wallsRenderer = nullptr;
    bool _useCustomColor = false;
    bool _useSpecular = false;
    float _specularMultiplier = 0.0f;
    float _roughness = 0.0f;

    PaintableRenderer();
    ~PaintableRenderer() override;

    void Init();
    void CreateTextures();
    // Also takes the surface out of the wave painter: a wave batch has nothing to draw in once
    // the textures are gone.
    std::shared_ptr<engine::RenderTexture> InitTexture();
    static void ClearColor(engine::RenderTexture& texture);
    void UpdateMaterial();
    void DestroyTextures();
    void SwapMaskTexture();
    void SwapWavesTexture();
    // Texture 1 for index 1, texture 2 for any other index.
    const std::shared_ptr<engine::RenderTexture>& GetMaskTexture(int index) const;
    const std::shared_ptr<engine::RenderTexture>& GetWavesTexture(int index) const;

    // Needs at least maxTeams colour sets.
    void SetTeamColors(const std::vector<TeamColors>& teamColors, engine::Color deathTeamColor);
    void SetTeamColor(int teamIndex, engine::Color color);
    void SetDeadRange(engine::Vector4 range, int index);
    void EnableDeathPaint();
    void DisableDeathPaint();
    void SetCustomColor(engine::Color color);

    // The painters that hold a batch of this surface; it leaves them when it is destroyed, so
    // none of them draws through a surface of an unloaded level.
    void JoinedPainter(WavePainter* painter);
    void JoinedPainter(ColorPainter* painter);
    void OnDestroy() override;

    engine::Renderer* GetRenderer() const { return _renderer; }
    bool DrawWaves() const { return _drawWaves; }
    // The textures went with the surface's level (DestroyTextures) and are not made again yet:
    // paint still landing on it then has nothing to show on and is let go without a word.
    bool TexturesReleased() const { return _texturesReleased; }
    int SubMeshCount() const { return _subMeshCount; }

    // Property identifiers, made once.
    struct Ids {
        int mask, wave, customColor, specularMultiplier, roughness, mainTex, wallMask, deathColor;
        int team[maxTeams];
        int deathRange[maxTeams];
    };
    static const Ids& PropertyIds();
    static constexpr const char* SpecularKeyword = "USE_SPECULAR";
    static constexpr const char* DeathPaintKeyword = "PAINT_DEATH_ON";

private:
    void ResetDeathRanges();

    engine::Renderer* _renderer = nullptr;
    bool _texturesReleased = false;
    std::shared_ptr<engine::RenderTexture> _maskRenderTexture1;
    std::shared_ptr<engine::RenderTexture> _maskRenderTexture2;
    std::shared_ptr<engine::RenderTexture> _wavesTexture1;
    std::shared_ptr<engine::RenderTexture> _wavesTexture2;
    std::unique_ptr<IMaterialRenderer> _materialHandler;
    bool _drawWaves = false;
    int _subMeshCount = 0;
    engine::Handle<WavePainter> _wavePainter;
    engine::Handle<ColorPainter> _colorPainter;
};

}  // namespace Paint
}  // namespace Tolvern
