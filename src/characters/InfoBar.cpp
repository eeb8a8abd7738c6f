/*
 * Drives the widgets above a character by writing to text fields and to the first material of each
 * bar renderer. The setters run when values change, while LateUpdate turns the bar toward the
 * camera found in Awake. Template references are checked before use, so a bar that lacks a part
 * still updates the rest.
 */
#include "characters/InfoBar.h"

#include <algorithm>
#include <charconv>

#include "core/Colors/ColorHolder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/CamerasController.h"

namespace Tolvern {

namespace {
// Gives null for a missing renderer or an empty material list, so callers need a single check.
engine::Material* MaterialOf(engine::Renderer* r) {
    if (!r) return nullptr;
    const auto& all = r->materials();
    return all.empty() ? nullptr : all[0].get();
}
}  // namespace

void InfoBar::Awake() {
    if (CamerasController* cameras = CamerasController::Instance()) {
        _cameraTransform = cameras->GetLevelCameraTransform();
        // The level camera's own transform is the fallback; if neither is found, LateUpdate leaves
        // the rotation alone.
        if (!_cameraTransform && cameras->levelCamera) _cameraTransform = cameras->levelCamera->transform();
    }
    _transform = transform();
}

void InfoBar::OnEnable() {
    if (_playerName) _playerName->ForceMeshUpdate();
}

void InfoBar::SetName(const std::string& name) {
    if (!_playerName) return;
    _playerName->SetText(name);
    _playerName->ForceMeshUpdate();
}

void InfoBar::SetFlag(const engine::Sprite* flag) {
    // Stored before the checks, so ShownFlag reports the choice even when there is no material or
    // texture. A null flag leaves the old texture on the material.
    _shownFlag = flag;
    engine::Material* m = MaterialOf(_flagRenderer);
    if (!m || !flag || !flag->textureObject) return;
    // The flag sprites live for the whole run: the material only refers to their texture.
    m->SetTexture(_flagTextureProp, std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(),
                                                                      flag->textureObject));
}

void InfoBar::SetTeam(Team team) {
    const TeamColors& colors = ColorHolder::RandomizedTeam(team, false);
    if (engine::Material* bar = MaterialOf(_barRenderer)) bar->SetColor(_fillColorProp, colors.InfoColor.BarColor);
    if (_playerName) _playerName->color = colors.InfoColor.NameColor;
    // Hides the badge directly, because DisableMVP returns early when the flag is already false
    // and would leave a badge that the template had switched on.
    if (_mvp) _mvp->SetActive(false);
    _isMVP = false;
}

void InfoBar::SetFillAmount(float amount) {
    if (engine::Material* bar = MaterialOf(_barRenderer)) bar->SetFloat(_fillAmountProp, std::clamp(amount, 0.0f, 1.0f));
}

void InfoBar::SetHeathAmount(int amount) {
    if (!_healthText) return;
    // Sixteen characters hold any 32-bit int, which needs at most 11 with its sign. to_chars adds
    // no terminator, so the length comes from the returned pointer.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, amount);
    _healthText->SetText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// The number is cut, not rounded: 49.9 of 100 shows 49 while the bar is filled to 0.499.
void InfoBar::ResetUI(float current, float max) {
    SetFillAmount(current / max);
    SetHeathAmount(static_cast<int>(current));
}

void InfoBar::EnableMVP() {
    // The flag makes repeated calls cheap; the badge object is touched only on a change.
    if (_isMVP) return;
    _isMVP = true;
    if (_mvp) _mvp->SetActive(true);
}

void InfoBar::DisableMVP() {
    if (!_isMVP) return;
    _isMVP = false;
    if (_mvp) _mvp->SetActive(false);
}

void InfoBar::ShowRechargeField() {
    // Emptied before the renderer is switched on, so the fill left from the last recharge is not
    // shown.
    if (engine::Material* m = MaterialOf(_rechargeRenderer)) m->SetFloat(_fillAmountProp, 0);
    if (_rechargeRenderer) _rechargeRenderer->enabled = true;
}

void InfoBar::HideRechargeField() {
    if (_rechargeRenderer) _rechargeRenderer->enabled = false;
}

void InfoBar::SetRechargeAmount(float amount) {
    // Unlike the health bar, the amount is passed on without clamping.
    if (engine::Material* m = MaterialOf(_rechargeRenderer)) m->SetFloat(_fillAmountProp, amount);
}

// Runs after the frame's Update calls, so it works from positions that those have already changed.
void InfoBar::LateUpdate() {
    if (!_cameraTransform || !_transform) return;
    engine::Vector3 toCamera = (_cameraTransform->position() - _transform->position()).normalized();
    _targetRotation = engine::Quaternion::LookRotation(toCamera).eulerAngles();
    // Only the pitch of the look direction is used; yaw stays at 90 and roll at 0, so the bar does
    // not swing round as the character moves sideways.
    _transform->SetRotation(engine::Quaternion::Euler(_targetRotation.x, 90, 0));
}

// A smooth pulse between 0 and 1 with period 1: t = 0 gives 0, 0.25 gives 0.5, 0.5 gives 1, and t
// = 1 is back at 0.
float InfoBar::GetCos(float t) {
    return engine::Mathf::Cos(2 * engine::Mathf::PI * t + engine::Mathf::PI) * 0.5f + 0.5f;
}

}  // namespace Tolvern
