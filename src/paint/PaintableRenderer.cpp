/*
 * Holds a pair of mask textures and a pair of wave textures for one surface and keeps the
 * materials that show them bound to the right ones. Init picks a handler for one or for several
 * materials and has to come before CreateTextures, which binds through it. During play a swap
 * exchanges the two textures of a pair and rebinds, while colour and death settings pass straight
 * to the handler. DestroyTextures unbinds and drops the textures, and OnDestroy takes the object
 * out of the painters it joined.
 */
#include "paint/PaintableRenderer.h"

#include <string>
#include <utility>

#include "core/Layers.h"
#include "engine/core/Exceptions.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "paint/ColorPainter.h"
#include "paint/WavePainter.h"

namespace Tolvern {
namespace Paint {

using engine::Color;
using engine::Material;
using engine::Vector4;

namespace {

const Color kWhite(1, 1, 1, 1);

// With specular off, the keyword and its two values are left untouched, so a shared wall material
// keeps what another surface set on it.
void Prepare(Material& m, const PaintableRenderer& owner) {
    const auto& ids = PaintableRenderer::PropertyIds();
    m.SetTexture(ids.mainTex, owner._albedo);
    if (owner._useSpecular) {
        m.EnableKeyword(PaintableRenderer::SpecularKeyword);
        m.SetFloat(ids.specularMultiplier, owner._specularMultiplier);
        m.SetFloat(ids.roughness, owner._roughness);
    }
}

void BindTeamColors(Material& m, const std::vector<TeamColors>& teamColors, Color death) {
    const auto& ids = PaintableRenderer::PropertyIds();
    // Checked before the first write, so a short list throws without leaving the material half
    // recoloured. Entries past maxTeams are ignored.
    if (teamColors.size() < static_cast<std::size_t>(PaintableRenderer::maxTeams))
        throw engine::IndexOutOfRangeException();
    for (int k = 0; k < PaintableRenderer::maxTeams; ++k) m.SetColor(ids.team[k], teamColors[k].Paint);
    m.SetColor(ids.deathColor, death);
}

}  // namespace

// One material: the object's own instance, or the walls' shared material when paint is to show
// on the walls (then every object sharing that material shows it).
class PaintableRenderer::SingleMaterialRenderer : public PaintableRenderer::IMaterialRenderer {
public:
    explicit SingleMaterialRenderer(PaintableRenderer& owner) : _owner(owner) {
        if (owner._renderOnWalls) {
            if (!owner._wallsRenderer) throw engine::NullReferenceException();
            _material = owner._wallsRenderer->sharedMaterial().get();
        } else {
            _material = owner._renderer->material().get();
        }
        if (!_material) throw engine::NullReferenceException();
        Prepare(*_material, owner);
    }
    void DisableDeathPaint() override { _material->DisableKeyword(DeathPaintKeyword); }
    // Binds mask 1 but wave 2. Without the debug fill all four textures start out equally cleared,
    // so the choice of index shows no difference until something is drawn.
    void UpdateMaterial() override {
        _material->SetTexture(PropertyIds().mask, _owner.GetMaskTexture(1));
        _material->SetTexture(PropertyIds().wave, _owner.GetWavesTexture(2));
    }
    void SetCustomColor(Color color) override { _material->SetColor(PropertyIds().customColor, color); }
    void SetDeadRange(Vector4 range, int index) override { _material->SetVector(DeathRangeId(index), range); }
    void SetTeamColor(int teamIndex, Color color) override { _material->SetColor(TeamId(teamIndex), color); }
    void EnableDeathPaint() override { _material->EnableKeyword(DeathPaintKeyword); }
    void SetTeamColors(const std::vector<TeamColors>& teamColors, Color death) override {
        BindTeamColors(*_material, teamColors, death);
    }
    void ReassignWave() override { _material->SetTexture(PropertyIds().wave, _owner.GetWavesTexture(2)); }
    void ReassignMask() override {
        // With paint on the walls, two materials show the mask: the object's own one under the
        // wall property and the shared one under the ordinary property. Both must follow a swap.
        if (_owner._renderOnWalls) _owner._renderer->material()->SetTexture(PropertyIds().wallMask, _owner.GetMaskTexture(2));
        _material->SetTexture(PropertyIds().mask, _owner.GetMaskTexture(2));
    }

    // Includes the object's own material as well as the shared wall material, because ReassignMask
    // binds the mask to both and DestroyTextures must find it on both.
    void ForEachMaterial(const std::function<void(Material&)>& f) override {
        f(*_material);
        if (_owner._renderOnWalls && _owner._renderer->material()) f(*_owner._renderer->material());
    }

    // Indices count from 0 and property names from 1, so teamIndex 0 gives "_Team1Color".
    static int TeamId(int teamIndex) { return engine::Shader::PropertyToID("_Team" + std::to_string(teamIndex + 1) + "Color"); }
    // Indices inside the table use the cached id. Others build the name instead of reading past
    // the array, so an index equal to maxTeams still gets a valid property id.
    static int DeathRangeId(int index) {
        if (index >= 0 && index < maxTeams) return PropertyIds().deathRange[index];
        return engine::Shader::PropertyToID("_DeathRange" + std::to_string(index + 1));
    }

private:
    PaintableRenderer& _owner;
    // Not owned: the renderer keeps the material alive. If the renderer is given another material,
    // Init has to run again before this handler is used.
    Material* _material = nullptr;
};

// Two or more materials: the swaps, team colours and the death switch-on reach the first two
// only; the rest keep what was bound at creation.
class PaintableRenderer::MultipleMaterialRenderer : public PaintableRenderer::IMaterialRenderer {
public:
    // Empty slots are stored as null instead of being dropped, so positions here match the
    // renderer's material slots.
    explicit MultipleMaterialRenderer(PaintableRenderer& owner) : _owner(owner) {
        for (const auto& m : owner._renderer->materials()) _materials.push_back(m.get());
        for (Material* m : _materials)
            if (m) Prepare(*m, owner);
    }
    void DisableDeathPaint() override { All([](Material& m) { m.DisableKeyword(DeathPaintKeyword); }); }
    void UpdateMaterial() override {
        All([this](Material& m) {
            m.SetTexture(PropertyIds().mask, _owner.GetMaskTexture(1));
            m.SetTexture(PropertyIds().wave, _owner.GetWavesTexture(2));
        });
    }
    void SetCustomColor(Color color) override { All([&](Material& m) { m.SetColor(PropertyIds().customColor, color); }); }
    void SetDeadRange(Vector4 range, int index) override {
        int id = SingleMaterialRenderer::DeathRangeId(index);
        All([&](Material& m) { m.SetVector(id, range); });
    }
    void SetTeamColor(int teamIndex, Color color) override {
        int id = SingleMaterialRenderer::TeamId(teamIndex);
        FirstTwo([&](Material& m) { m.SetColor(id, color); });
    }
    void EnableDeathPaint() override { FirstTwo([](Material& m) { m.EnableKeyword(DeathPaintKeyword); }); }
    void SetTeamColors(const std::vector<TeamColors>& teamColors, Color death) override {
        FirstTwo([&](Material& m) { BindTeamColors(m, teamColors, death); });
    }
    void ReassignWave() override { FirstTwo([this](Material& m) { m.SetTexture(PropertyIds().wave, _owner.GetWavesTexture(2)); }); }
    void ReassignMask() override { FirstTwo([this](Material& m) { m.SetTexture(PropertyIds().mask, _owner.GetMaskTexture(2)); }); }

    void ForEachMaterial(const std::function<void(Material&)>& f) override { All(f); }

private:
    template <class F>
    void All(F&& f) {
        for (Material* m : _materials)
            if (m) f(*m);
    }
    template <class F>
    void FirstTwo(F&& f) {
        // Counts slots, not usable materials: with the slots null, A, B only A is reached. The
        // size test covers a list shorter than two.
        for (std::size_t i = 0; i < _materials.size() && i < 2; ++i)
            if (_materials[i]) f(*_materials[i]);
    }
    PaintableRenderer& _owner;
    std::vector<Material*> _materials;
};

const PaintableRenderer::Ids& PaintableRenderer::PropertyIds() {
    // Built on the first call and shared by all surfaces, so the name lookups happen once.
    static const Ids ids = [] {
        using engine::Shader;
        Ids i{};
        i.mask = Shader::PropertyToID("_PaintMaskTex");
        i.wave = Shader::PropertyToID("_PaintWaveTex");
        i.customColor = Shader::PropertyToID("_CustomColor");
        i.specularMultiplier = Shader::PropertyToID("_SpecularMultiplier");
        i.roughness = Shader::PropertyToID("_Roughness");
        i.mainTex = Shader::PropertyToID("_MainTex");
        i.wallMask = Shader::PropertyToID("_Mask");
        i.deathColor = Shader::PropertyToID("_DeathColor");
        for (int k = 1; k <= maxTeams; ++k) {
            i.team[k - 1] = Shader::PropertyToID("_Team" + std::to_string(k) + "Color");
            i.deathRange[k - 1] = Shader::PropertyToID("_DeathRange" + std::to_string(k));
        }
        return i;
    }();
    return ids;
}

PaintableRenderer::PaintableRenderer() = default;
PaintableRenderer::~PaintableRenderer() = default;

void PaintableRenderer::JoinedPainter(WavePainter* painter) { _wavePainter = painter; }
void PaintableRenderer::JoinedPainter(ColorPainter* painter) { _colorPainter = painter; }

// Leaves both painters before the handles are cleared, since the handles are the only way back to
// them here. A handle that yields null is skipped, so a surface that joined neither painter passes
// through.
void PaintableRenderer::OnDestroy() {
    if (WavePainter* waves = _wavePainter.Get()) waves->RemovePaintable(this);
    if (ColorPainter* colors = _colorPainter.Get()) colors->RemovePaintable(this);
    _wavePainter = nullptr;
    _colorPainter = nullptr;
}

void PaintableRenderer::Init() {
    _renderer = GetComponent<engine::Renderer>();
    if (!_renderer) throw engine::NullReferenceException();
    _drawWaves = gameObject()->layer() == Layers::PaintPlatformLayer();
    _subMeshCount = _renderer->materialCount();
    // A count of 0 also takes the single handler, whose constructor throws when it finds no
    // material.
    if (_subMeshCount < 2)
        _materialHandler = std::make_unique<SingleMaterialRenderer>(*this);
    else
        _materialHandler = std::make_unique<MultipleMaterialRenderer>(*this);
}

// Needs the handler from Init, because the closing UpdateMaterial throws without it. The debug
// fill has to follow InitTexture, which clears each texture to zero and would wipe it.
void PaintableRenderer::CreateTextures() {
    _texturesReleased = false;
    _maskRenderTexture1 = InitTexture();
    _maskRenderTexture2 = InitTexture();
    _wavesTexture1 = InitTexture();
    _wavesTexture2 = InitTexture();
    if (_useDebugMask) {
        _maskRenderTexture1->Clear(Color(0, 1, 0, 0));
        _maskRenderTexture2->Clear(Color(0, 1, 0, 0));
    }
    UpdateMaterial();
}

// Release comes before ClearColor, which makes sure the texture exists again, so the result is
// ready to sample and filled with zeros.
std::shared_ptr<engine::RenderTexture> PaintableRenderer::InitTexture() {
    auto t = std::make_shared<engine::RenderTexture>(TEXTURE_SIZE, TEXTURE_SIZE, 0);
    t->filterMode = engine::FilterMode::Bilinear;
    t->Release();
    ClearColor(*t);
    return t;
}

// Ends with no active render target instead of restoring the earlier one, so a caller that had a
// target set must set it again.
void PaintableRenderer::ClearColor(engine::RenderTexture& texture) {
    engine::RenderTexture::active = &texture;
    texture.EnsureCreated();
    texture.Clear(Color(0, 0, 0, 0));
    engine::RenderTexture::active = nullptr;
}

void PaintableRenderer::ResetDeathRanges() {
    for (int i = 0; i < 4; ++i) _materialHandler->SetDeadRange(Vector4(0, 0, 0, 0), i);
}

// Also zeroes the death ranges, so calling this to rebind textures discards any range set before.
void PaintableRenderer::UpdateMaterial() {
    if (!_materialHandler) throw engine::NullReferenceException();
    _materialHandler->UpdateMaterial();
    ResetDeathRanges();
}

void PaintableRenderer::DestroyTextures() {
    // The shared paint and wave materials still name the last textures drawn with them; a
    // surface's textures must go with it (a level's worth of masks would stay alive otherwise).
    // So do the surface's own materials (the walls' shared material outlives the level).
    const engine::Texture* ours[] = {_maskRenderTexture1.get(), _maskRenderTexture2.get(), _wavesTexture1.get(),
                                     _wavesTexture2.get()};
    // These are raw pointers, so the painters and materials are dealt with while the members still
    // keep the textures alive. The resets must stay below both loops.
    for (const engine::Texture* t : ours) {
        ColorPainter::ReleaseTexture(t);
        WavePainter::ReleaseTexture(t);
    }
    if (_materialHandler) {
        const auto& ids = PropertyIds();
        _materialHandler->ForEachMaterial([&](Material& m) {
            for (int id : {ids.mask, ids.wave, ids.wallMask}) {
                const engine::Texture* bound = m.GetTexture(id).get();
                // Only this surface's textures are unbound, as the shared wall material may be
                // showing another surface's mask. The null test on bound matters because entries
                // of ours are null when no textures were created.
                for (const engine::Texture* t : ours)
                    if (bound && bound == t) m.SetTexture(id, nullptr);
            }
        });
    }
    _maskRenderTexture1.reset();
    _maskRenderTexture2.reset();
    _wavesTexture1.reset();
    _wavesTexture2.reset();
    _texturesReleased = true;
    if (WavePainter* waves = _wavePainter.Get()) waves->RemovePaintable(this);
    _wavePainter = nullptr;
}

// The handler binds mask 2 after the exchange, so the texture that was mask 1 becomes the visible
// one. Starting with A as 1 and B as 2, the first call shows A and the next shows B.
void PaintableRenderer::SwapMaskTexture() {
    std::swap(_maskRenderTexture1, _maskRenderTexture2);
    _materialHandler->ReassignMask();
}

// Same exchange as for the masks: the former wave 1 is shown and the former wave 2 moves to index
// 1.
void PaintableRenderer::SwapWavesTexture() {
    std::swap(_wavesTexture1, _wavesTexture2);
    _materialHandler->ReassignWave();
}

// An index other than 1 gives the second texture. The reference is to the member, not to a fixed
// texture, so one kept across a swap then names the other texture; copy the pointer to hold on to
// a texture.
const std::shared_ptr<engine::RenderTexture>& PaintableRenderer::GetMaskTexture(int index) const {
    return index == 1 ? _maskRenderTexture1 : _maskRenderTexture2;
}

const std::shared_ptr<engine::RenderTexture>& PaintableRenderer::GetWavesTexture(int index) const {
    return index == 1 ? _wavesTexture1 : _wavesTexture2;
}

// A list that is too short throws in the handler, and the death ranges then keep their values.
void PaintableRenderer::SetTeamColors(const std::vector<TeamColors>& teamColors, Color deathTeamColor) {
    _materialHandler->SetTeamColors(teamColors, deathTeamColor);
    ResetDeathRanges();
}

// Like the forwarders below, this uses the handler without a null check, so Init must have run.
void PaintableRenderer::SetTeamColor(int teamIndex, Color color) { _materialHandler->SetTeamColor(teamIndex, color); }
void PaintableRenderer::SetDeadRange(Vector4 range, int index) { _materialHandler->SetDeadRange(range, index); }
void PaintableRenderer::EnableDeathPaint() { _materialHandler->EnableDeathPaint(); }
void PaintableRenderer::DisableDeathPaint() { _materialHandler->DisableDeathPaint(); }

void PaintableRenderer::SetCustomColor(Color color) {
    // With custom colour off, white is still written, replacing whatever colour the material held.
    _materialHandler->SetCustomColor(_useCustomColor ? color : kWhite);
}

}  // namespace Paint
}  // namespace Tolvern
