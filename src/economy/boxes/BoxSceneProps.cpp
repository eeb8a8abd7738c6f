/*
 * Moves and lights the pieces of the box scene. The flip-book, wall pieces and decorations advance
 * in their own update callbacks from fields that clips or other code set, while LightSettings and
 * CameraView save the menu's state and put it back on request. ShapeTransmutation gathers the
 * ExtendBox pieces below it once and then pushes one value into their materials every frame.
 */
#include "economy/boxes/BoxSceneProps.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Tolvern {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// --- flip-book

void FrameMeshAnimator::Awake() { _charge = 1; }

// Resumes at the current index and charge, without rewinding either.
void FrameMeshAnimator::Play() {
    if (_activeIndex < transform()->childCount()) Show(transform()->GetChild(_activeIndex)->gameObject(), true);
    _isPlaying = true;
}

// _charge counts frames, so _speed is frames per second: at 10, a 0.25 s step adds 2.5 and skips
// children.
void FrameMeshAnimator::Update() {
    if (!_isPlaying) return;
    _charge += engine::Time::deltaTime() * _speed;
    ActivateFrame(static_cast<int>(std::floor(_charge)));
}

// Hides the old child before showing the new one. With 4 children, f = 4 is past the end: the
// index and charge return to 0, and without _isLoop playback stops with every frame hidden.
void FrameMeshAnimator::ActivateFrame(int f) {
    const int count = transform()->childCount();
    if (_activeIndex < count) Show(transform()->GetChild(_activeIndex)->gameObject(), false);
    _activeIndex = f;
    if (f >= count) {
        _activeIndex = _isloopFromZero ? 0 : f - count;
        _charge = 0;
        if (!_isLoop) {
            _isPlaying = false;
            return;
        }
    }
    // The range check also covers an object without children and a step so long that f - count is
    // still past the end.
    if (_activeIndex >= 0 && _activeIndex < count) Show(transform()->GetChild(_activeIndex)->gameObject(), true);
}

// --- wall pieces

void ExtendBox::Awake() {
    if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
    if (_meshRenderer) _material = _meshRenderer->material();
}

void ExtendBox::FixedUpdate() {
    if (_material) _material->SetFloat("_ExtendedLerp", _terraform);
}

// Leaves _terraform alone, so the next FixedUpdate writes that value over this one.
void ExtendBox::ChangeShapeOnValue(float v) {
    if (_material) _material->SetFloat("_ExtendedLerp", v);
}

// Looks on each direct child, then on that child's first child, and no deeper. Pieces added after
// Awake are not picked up.
void ShapeTransmutation::Awake() {
    _extendBoxes.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        ExtendBox* box = child->gameObject()->GetComponent<ExtendBox>();
        if (!box && child->childCount() > 0) box = child->GetChild(0)->gameObject()->GetComponent<ExtendBox>();
        if (box) _extendBoxes.push_back(box);
    }
}

void ShapeTransmutation::Update() {
    for (ExtendBox* box : _extendBoxes)
        if (box) box->ChangeShapeOnValue(_amplitude * Terraform);
}

void RotationAndScalingAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    _animationTime += dt * _scalingSpeed;
    if (_isRotating) transform()->Rotate(_dimension * (dt * _speedRotation));
    if (_isScaling) {
        // The absolute sine repeats every 1 unit of _animationTime. With the defaults the scale
        // starts at 1, peaks at 1.1 at 0.5 and is back at 1 at 1.
        const float s = _calingOffset + _scalingAmplitude * std::abs(std::sin(_animationTime * engine::Mathf::PI));
        _scaleVector.x = s;
        _scaleVector.y = s;
        transform()->SetLocalScale(_scaleVector);
    }
}

void UICardAnimationEvent::CameraShake() {
    if (_cameraAnimation) _cameraAnimation->Play("LittleShake");
}

// --- lights

void LightSettings::Start() {
    engine::Handle<LightSettings> self(this);
    // The handle is a parameter, not a capture, because the coroutine outlives this temporary
    // lambda; it tests false if the object is gone after the wait.
    [](engine::Handle<LightSettings> s) -> engine::Task<> {
        co_await engine::AfterFirstFrame();
        // With a box already open the ambient light is the box's, and SetBoxLight has saved the
        // menu's.
        if (s && !s->_isBoxLight) {
            s->_ambientColor = engine::RenderSettings::ambientLight;
            s->_ambientTaken = true;
        }
    }(self).Forget();
}

void LightSettings::SetBoxLight(int lootboxIndex) {
    // Must run before the ambient light is overwritten below. The menu's value is taken once, so
    // opening a second box over the first cannot save the box light as the menu's.
    if (!_isBoxLight && !_ambientTaken) {
        _ambientColor = engine::RenderSettings::ambientLight;
        _ambientTaken = true;
    }
    _isBoxLight = true;
    engine::RenderSettings::ambientLight = _boxSceneAmbientColor;
    // Index 1 is SkinLootbox in BoxContent::kBoxNames; 0 and 2 share the weapon colours.
    _actualLightSettings = lootboxIndex == 1 ? _clothLightColor : _weaponLightColor;
    SetLightSettings(_actualLightSettings);
    Show(_waterPlane, false);
    Show(_normalDirectionLight, false);
    Show(_boxDirectionLight, true);
    if (_lootboxSceneCamera) _lootboxSceneCamera->SetEnabled(true);
    if (_lootboxSceneUICamera) _lootboxSceneUICamera->SetEnabled(true);
}

// Fog, camera background and scene materials take the same colour, so distant geometry fades into
// the backdrop.
void LightSettings::SetLightSettings(const LightSettingColors& colors) {
    engine::RenderSettings::fogColor = colors.CameraColor;
    if (_lootboxSceneCamera) _lootboxSceneCamera->backgroundColor = colors.CameraColor;
    for (auto& m : _sceneMaterials)
        if (m) m->SetColor("_FogColor", colors.CameraColor);
    if (_upperLightMeshRenderer) _upperLightMeshRenderer->color = colors.UpperLightColor;
}

// Expects the ambient light to have been taken; before that, _ambientColor is still its default
// 0.2 grey.
void LightSettings::SetNormalLight() {
    engine::RenderSettings::ambientLight = _ambientColor;
    _isBoxLight = false;
    Show(_waterPlane, true);
    Show(_normalDirectionLight, true);
    Show(_boxDirectionLight, false);
    if (_lootboxSceneCamera) _lootboxSceneCamera->SetEnabled(false);
    if (_lootboxSceneUICamera) _lootboxSceneUICamera->SetEnabled(false);
}

void LightSettings::OnDestroy() {
    // A scene left with a box open does not hand the box light to the next one.
    if (_isBoxLight) engine::RenderSettings::ambientLight = _ambientColor;
}

// --- menu camera pose

void CameraView::Awake() {
    if (!_cameratransform) return;
    // The pose is local, so restoring it keeps any movement of the parent.
    _savePosition = _cameratransform->localPosition();
    _saveRotation = _cameratransform->localEulerAngles();
    if (!_camera) _camera = _cameratransform->gameObject()->GetComponent<engine::Camera>();
    if (_camera) _saveFieldOfView = _camera->fieldOfView;
}

void CameraView::SetDefaultCameraView() {
    if (!_cameratransform) return;
    _cameratransform->SetLocalPosition(_savePosition);
    _cameratransform->SetLocalEulerAngles(_saveRotation);
    if (_camera) _camera->fieldOfView = _saveFieldOfView;
}

}  // namespace Tolvern
