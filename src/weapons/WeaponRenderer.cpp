/*
 * Writes team colours and outline widths into gun materials. The gun classes differ in which
 * renderers and material slots they touch, and share the helpers below for the liquid colours and
 * the outline. Selecting writes the template's width and unselecting writes 0 to the same slots,
 * so the two methods of a class must be changed together. A null renderer is skipped, while a
 * missing material slot or a liquid list that is too short is an error.
 */
#include "weapons/WeaponRenderer.h"

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern::Weapon {

namespace {

// The colours come from the team's randomized set, not from a fixed colour per team.
const LiquidColors& Liquid(Team team) {
    return ColorHolder::RandomizedTeam(team).Liquid;
}

// The renderer's own instance of material `index`; the counts are fixed by the template, so a
// shorter array is an index error.
engine::Material& MaterialAt(engine::MeshRenderer* r, size_t index) {
    return *r->materials().at(index);
}

// Sets the whole group of liquid colours through the shader helper, on the renderer's single
// material() rather than a numbered slot.
void SetLiquid(engine::MeshRenderer* r, Team team) {
    if (r) TLShader::Set(*r->material(), Liquid(team));
}

void SetOutline(engine::MeshRenderer* r, size_t index, float width) {
    if (r) MaterialAt(r, index).SetFloat(WeaponRenderer::_selectOutlineScaleProp, width);
}

}  // namespace

// --- CommonGunRenderer
void CommonGunRenderer::SetTeamColor(Team team) { SetLiquid(_liquidRenderer, team); }
void CommonGunRenderer::SetSelected() { SetOutline(_mainRenderer, 0, _selectOutlineScale); }
void CommonGunRenderer::SetUnSelected() { SetOutline(_mainRenderer, 0, 0); }

// --- MachineGunRenderer
void MachineGunRenderer::SetTeamColor(Team team) { SetLiquid(_liquidRenderer, team); }
void MachineGunRenderer::SetSelected() {
    SetOutline(_mainRenderer, 0, _selectOutlineMainScale);
    SetOutline(_barrelRenderer, 0, _selectOutlineBarrelScale);
}
void MachineGunRenderer::SetUnSelected() {
    SetOutline(_mainRenderer, 0, 0);
    SetOutline(_barrelRenderer, 0, 0);
}

// --- PistolRenderer
void PistolRenderer::SetTeamColor(Team team) {
    // Takes the team's Gun colour, unlike the other guns, which use the liquid colours, and writes
    // it to slot 1 only, so the body in slot 0 keeps its own.
    if (_mainRenderer) MaterialAt(_mainRenderer, 1).SetColor(_colorProp, ColorHolder::RandomizedTeam(team).Gun);
}
void PistolRenderer::SetSelected() {
    // Body and liquid are slots of one renderer with separate widths, so each can be tuned alone.
    SetOutline(_mainRenderer, 0, _selectOutlineMainScale);
    SetOutline(_mainRenderer, 1, _selectOutlineLiquidScale);
}
void PistolRenderer::SetUnSelected() {
    SetOutline(_mainRenderer, 0, 0);
    SetOutline(_mainRenderer, 1, 0);
}

// --- ShotGunRenderer
void ShotGunRenderer::SetTeamColor(Team team) {
    // at() throws when the list holds fewer than two entries; a null entry is passed over and
    // entries past the second are left uncoloured.
    for (size_t i = 0; i < 2; ++i) SetLiquid(_liquidRenderer.at(i), team);
}
void ShotGunRenderer::SetSelected() { SetOutline(_mainRenderer, 0, _selectOutlineScale); }
void ShotGunRenderer::SetUnSelected() { SetOutline(_mainRenderer, 0, 0); }

// --- GrenadeGunRenderer
void GrenadeGunRenderer::SetTeamColor(Team team) {
    // Needs at least five list entries, null ones included, for the same reason as the shotgun's
    // two.
    for (size_t i = 0; i < 5; ++i) SetLiquid(_liquidRenderer.at(i), team);
}
void GrenadeGunRenderer::SetSelected() { SetOutline(_mainRenderer, 0, _selectOutlineScale); }
void GrenadeGunRenderer::SetUnSelected() { SetOutline(_mainRenderer, 0, 0); }

// --- BigBlobberRenderer
void BigBlobberRenderer::SetTeamColor(Team team) {
    SetLiquid(_liquidRenderer, team);
    // The second material gets just the main liquid colour through the plain colour property,
    // while the separate liquid renderer gets the full set.
    if (_mainRenderer) MaterialAt(_mainRenderer, 1).SetColor(_colorProp, Liquid(team).Color);
}
void BigBlobberRenderer::SetSelected() {
    SetOutline(_mainRenderer, 0, _selectOutlineScale);
    SetOutline(_mainRenderer, 1, _selectOutlineScale);
}
void BigBlobberRenderer::SetUnSelected() {
    SetOutline(_mainRenderer, 0, 0);
    SetOutline(_mainRenderer, 1, 0);
}

// --- AutomaticGrenadeGunRenderer
void AutomaticGrenadeGunRenderer::SetTeamColor(Team team) {
    // A gun recoloured while selected loses its outline and stays without it until SetSelected is
    // called again.
    SetUnSelected();
    for (engine::MeshRenderer* r : _mainRenderers)
        if (r) MaterialAt(r, 1).SetColor(_colorProp, Liquid(team).Color);
}
void AutomaticGrenadeGunRenderer::SetSelected() {
    for (engine::MeshRenderer* r : _mainRenderers) {
        SetOutline(r, 0, _selectOutlineScale);
        SetOutline(r, 1, _selectOutlineScale);
    }
}
void AutomaticGrenadeGunRenderer::SetUnSelected() {
    for (engine::MeshRenderer* r : _mainRenderers) {
        SetOutline(r, 0, 0);
        SetOutline(r, 1, 0);
    }
}

}  // namespace Tolvern::Weapon
