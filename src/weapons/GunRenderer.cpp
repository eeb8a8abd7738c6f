/*
 * Colours a gun's three materials for its team, shows or hides the second outline, and turns a
 * target point after its shooter. SetTeamColor writes the colours and then hides the second
 * outline, so a selection has to be set again after it. GunTargetPoint carries its own world
 * rotation from frame to frame, starting with the one it has at Awake.
 */
#include "weapons/GunRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern::Weapon {

namespace {
const int kOutlineSizeProp = engine::Shader::PropertyToID("_OutlineScale");
const int kOutlineColorProp = engine::Shader::PropertyToID("_OutlineColor");
const int kSecondOutlineSizeProp = engine::Shader::PropertyToID("_OutlineScale2");
const int kSecondOutlineColorProp = engine::Shader::PropertyToID("_OutlineColor2");
constexpr int kOutlinedMaterials = 3;
}  // namespace

void GunRenderer::SetTeamColor(::Tolvern::Team team) {
    if (_meshRenderer == nullptr) return;
    const auto& materials = _meshRenderer->materials();
    // The mesh is authored with three materials: fewer is an index error.
    const Pour& pour = ColorHolder::RandomizedTeam(team).Pour;
    TLShader::Set(*materials.at(0), pour);
    TLShader::Set(*materials.at(2), pour);
    for (int i = 0; i < kOutlinedMaterials; ++i) {
        engine::Material& m = *materials.at(static_cast<size_t>(i));
        m.SetColor(kOutlineColorProp, ColorHolder::DeafultOutlineColor());
        m.SetFloat(kOutlineSizeProp, _mainDefaultOutlineScale);
        m.SetColor(kSecondOutlineColorProp, ColorHolder::SecondOutlineColor());
    }
    SetUnSelected();
}

void GunRenderer::SetSecondOutline(float width) {
    if (_meshRenderer == nullptr) return;
    _mainMaterials = _meshRenderer->materials();
    // The mesh is authored with three materials; a shorter array outlines what it has.
    const int count = std::min<int>(kOutlinedMaterials, static_cast<int>(_mainMaterials.size()));
    for (int i = 0; i < count; ++i) _mainMaterials[i]->SetFloat(kSecondOutlineSizeProp, width);
    _meshRenderer->SetMaterials(_mainMaterials);
}

// --- GunTargetPoint

void GunTargetPoint::Awake() {
    _previousRotation = transform()->rotation().eulerAngles();
}

void GunTargetPoint::Update() {
    engine::Transform* t = transform();
    engine::Quaternion q = engine::Quaternion::Euler(_previousRotation);
    t->SetRotation(q);
    if (_shooterTransform) {
        const engine::Quaternion target = _shooterTransform->rotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        const float dot = std::fabs(engine::Quaternion::Dot(q, target));
        // Near 1 the angle counts as zero; that cutoff is about 0.16 degrees, just above the 0.1
        // tested below, so a smaller gap is left alone.
        const float angle = dot > 0.999999f ? 0 : 2 * std::acos(std::min(dot, 1.0f)) * engine::Mathf::Rad2Deg;
        if (angle > 0.1f) {
            // A 0.02 s frame closes 6 percent of the gap; frames of a third of a second or longer
            // land on the target.
            q = engine::Quaternion::Lerp(q, target, std::clamp(engine::Time::deltaTime() * 3, 0.0f, 1.0f));
            t->SetRotation(q);
        }
    }
    _previousRotation = t->rotation().eulerAngles();
}

}  // namespace Tolvern::Weapon
