/*
 * Drives how a tower looks: material colours and outlines, a short flash with a scale jump, the
 * swelling of glass and paint, the change to broken glass and the side of the flag. TowerFlasher
 * sends its flash value through TowerRender and the paint layers and moves the transforms in
 * Update until the flash ends. TowerBlow reads the fill from the tower's paint and calls
 * TowerBlowed on the tower once the final swelling is complete. A renderer, transform or part that
 * is null is skipped.
 */
#include "match/TowerVisuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Colors/ColorHolder.h"
#include "core/Ext.h"
#include "core/Tween/TTween.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Splash/MeshAnimator.h"
#include "match/Glass.h"
#include "match/PaintLayers.h"
#include "match/Tower.h"
#include "platform/QNSDKManager.h"
#include "ui/CamerasController.h"

namespace Tolvern {

// ---- TowerRender

void TowerRender::Awake() {
    using engine::Shader;
    // The ids are given by position, so their order must match the fields of Ids. The other
    // methods write through them and need Awake to have run.
    _ids = {Shader::PropertyToID("_OutlineColor"), Shader::PropertyToID("_OutlineScale2"),
            Shader::PropertyToID("_OutlineColor2"), Shader::PropertyToID("_Color"),
            Shader::PropertyToID("_GlowColor"),     Shader::PropertyToID("_GlowPower"),
            Shader::PropertyToID("_Flash")};
}

// Calls fn for the tower's first two materials and the flag handle's one. As fn is a plain
// function pointer, the lambdas passed in cannot capture; ids and settings reach them as
// arguments.
void TowerRender::ForOutlined(void (*fn)(engine::Material&, const Ids&, const TowerRender&)) {
    if (_towerRenderer) {
        const auto& mats = _towerRenderer->materials();
        for (size_t i = 0; i < std::min<size_t>(2, mats.size()); ++i) fn(*mats[i], _ids, *this);
    }
    if (_flagHandleRenderer)
        if (auto m = _flagHandleRenderer->material()) fn(*m, _ids, *this);
}

void TowerRender::InitMaterials() {
    ForOutlined([](engine::Material& m, const Ids& ids, const TowerRender&) {
        m.SetColor(ids.outlineColor, ColorHolder::DeafultOutlineColor());
        m.SetColor(ids.outlineColor2, ColorHolder::SecondOutlineColor());
    });
    SetUnSelected();
}

void TowerRender::SetColor(::Tolvern::Team team) {
    const Pour& pour = ColorHolder::RandomizedTeam(team).Pour;
    // The team colour goes to the second material only, so a tower with a single material is left
    // as it is.
    if (_towerRenderer && _towerRenderer->materials().size() > 1) {
        engine::Material& m = *_towerRenderer->materials()[1];
        m.SetColor(_ids.color, pour.Color);
        m.SetColor(_ids.glowColor, pour.GlowColor);
    }
    if (_flagRenderer)
        if (auto m = _flagRenderer->material()) m->SetColor(_ids.color, pour.Color);
}

void TowerRender::SetSelected() {
    ForOutlined([](engine::Material& m, const Ids& ids, const TowerRender& r) {
        m.SetFloat(ids.outlineScale2, r._secondOutlineScale);
    });
    if (_glassRenderer)
        if (auto m = _glassRenderer->material()) {
            m->SetColor(_ids.glowColor, ColorHolder::SecondOutlineColor());
            m->SetFloat(_ids.glowPower, _glassSelectGlowPower);
        }
}

void TowerRender::SetUnSelected() {
    ForOutlined([](engine::Material& m, const Ids& ids, const TowerRender&) { m.SetFloat(ids.outlineScale2, 0); });
    if (_glassRenderer)
        if (auto m = _glassRenderer->material()) {
            m->SetColor(_ids.glowColor, engine::Color(1, 1, 1, 1));
            m->SetFloat(_ids.glowPower, _glassDefaultGlowPower);
        }
}

void TowerRender::SetFlashAmount(float v) {
    if (_towerRenderer) {
        const auto& mats = _towerRenderer->materials();
        for (size_t i = 0; i < std::min<size_t>(2, mats.size()); ++i) mats[i]->SetFloat(_ids.flash, v);
    }
    for (engine::MeshRenderer* r : {_flagRenderer, _flagHandleRenderer})
        if (r)
            if (auto m = r->material()) m->SetFloat(_ids.flash, v);
}

// ---- TowerFlasher

void TowerFlasher::Awake() {
    // Counting from now makes the first Flash wait out _maxFrequency too.
    _lastSlashTime = engine::Time::time();
}

void TowerFlasher::SetDefaultPosition(engine::Vector3) {
    _defaultPosition = engine::Vector3(0, 0, 0);
    // The base is lifted in step with its stretch: a y scale of 1.2 and a factor of 0.5 give 0.5 *
    // 0.2 = 0.1 upwards.
    _flashPosition = engine::Vector3(0, 1, 0) * (_flashYFactor * (_flashScale.y - 1));
    _defaultFlagPosition = _flagTransform ? _flagTransform->localPosition() : engine::Vector3();
    const float away = _flashFlagXFactor * (_flashScale.x - 1);
    // The flag moves away from the tower's middle on its own side: from x -4 with away 0.1 it goes
    // to -4.1, from 4 to 4.1. Its rest place is read at this call, so the flag must already stand
    // where it belongs.
    _flashFlagPosition = _defaultFlagPosition + engine::Vector3(_defaultFlagPosition.x <= 0 ? -away : away, 0, 0);
}

void TowerFlasher::Flash(engine::Vector3 position, bool onlyScale) {
    if (_isFlashing) return;
    const float now = engine::Time::time();
    // _maxFrequency is used as the least time between two flashes, not as a rate.
    if (now - _lastSlashTime < _maxFrequency) return;
    // Without a level camera nothing is on screen.
    const engine::Camera* camera = CamerasController::GetLevelCamera();
    if (camera && Common::Ext::IsPointInViewport(camera, position)) {
        _flashAmount = 0;
        _onlyScale = onlyScale;
        _isFlashing = true;
    }
    // A request out of view also restarts the wait, while one refused above does not.
    _lastSlashTime = now;
}

void TowerFlasher::SetFlash(float v) {
    if (_towerRender) _towerRender->SetFlashAmount(v);
    if (_towerPaint) _towerPaint->SetFlashAmount(v);
}

// Skips the wait and the view check of Flash, and starts a running flash over.
void TowerFlasher::StartFlash() {
    _flashAmount = 0;
    _isFlashing = true;
}

float TowerFlasher::SmoothJump(float t) {
    return (1 - t) * std::sin(2 * std::numbers::pi_v<float> * t);
}

void TowerFlasher::DisableFlash() {
    _isFlashing = false;
    if (_baseTransform) _baseTransform->SetLocalPosition(_defaultPosition);
    _scaleAmount = 0;
    SetFlash(0);
}

void TowerFlasher::Update() {
    if (!_isFlashing) return;
    // Progress runs from 0 to 1: with a duration of 0.5 and frames of 0.02 each adds 0.04, about
    // 25 frames in all. The cap keeps a long frame from overshooting the end.
    _flashAmount = std::min(_flashAmount + engine::Time::deltaTime() / _flashDuration, 1.0f);
    _scaleAmount = TavrinTween::TTween::JumpSine(_flashAmount);
    const engine::Vector3 one(1, 1, 1);
    if (_baseTransform) {
        _baseTransform->SetLocalScale(one + (_flashScale - one) * _scaleAmount);
        _baseTransform->SetLocalPosition(_defaultPosition + (_flashPosition - _defaultPosition) * _scaleAmount);
    }
    if (_flagTransform)
        _flagTransform->SetLocalPosition(_defaultFlagPosition +
                                         (_flashFlagPosition - _defaultFlagPosition) * _scaleAmount);
    // The flash is a step, not a fade: with _flashPhase 0.3 it is full for the first 30 percent
    // and off after that.
    if (!_onlyScale) SetFlash(_flashAmount <= _flashPhase ? 1.0f : 0.0f);
    if (_flashAmount >= 1) {
        _isFlashing = false;
        // Needed when _flashPhase is 1 or more, as the line above would then leave the flash on.
        SetFlash(0);
    }
}

// ---- TowerBlow

void TowerBlow::Init(Tower* tower) {
    _tower = tower;
    ToDefault();
}

void TowerBlow::ToDefault() {
    _enablePingPong = true;
    _time = 0;
}

void TowerBlow::StartPingPong() {
    ToDefault();
}

void TowerBlow::StartBlowToMax() {
    _enablePingPong = false;
    _enableBlowToMax = true;
    // The final swelling starts from the present weight, so the meshes do not jump. The ping-pong
    // is switched off because both movements advance the same _time.
    _startBlowAmount = _blowAmount;
    _time = 0;
}

float TowerBlow::PingPong(float t) const {
    const float pi = std::numbers::pi_v<float>;
    // The cosine gives 0 at t = 0, 0.5 at 0.25, 1 at 0.5 and 0 again at 1; the clamp takes off
    // rounding errors.
    return _pingPongAmount * std::clamp((std::cos(pi + 2 * pi * t) + 1) / 2, 0.0f, 1.0f);
}

void TowerBlow::Write() {
    if (_glassRenderer) _glassRenderer->SetBlendShapeWeight(0, _blowAmount);
    if (_paintRenderer) _paintRenderer->SetBlendShapeWeight(0, _blowAmount);
}

void TowerBlow::Update() {
    const float dt = engine::Time::deltaTime();
    if (_enablePingPong) {
        const float fill = _tower && _tower->TowerPaint() ? _tower->TowerPaint()->FillAmount() : 1.0f;
        // The emptier the tower, the wider the swing: fill 0.5 and _maxPingPongAmount 0.1 give 0.4
        // * 50 = 20. A tower without paint counts as full.
        _pingPongAmount = std::max(1 - fill - _maxPingPongAmount, 0.0f) * 50;
        _time = std::min(_time + dt / _pingPongDuration, 1.0f);
        _blowAmount = PingPong(_time);
        Write();
        // std::min lands exactly on 1, so the comparison holds, and the curve is 0 at both ends,
        // so the restart does not show.
        if (_time == 1.0f) _time = 0;
    }
    if (_enableBlowToMax) {
        _time = std::min(_time + dt / _blowToMaxDuration, 1.0f);
        // From a start of 20 the weight is 20 + 80 * 0.5 = 60 halfway and 100 at the end.
        _blowAmount = _startBlowAmount + (100 - _startBlowAmount) * std::clamp(_time, 0.0f, 1.0f);
        Write();
        if (_time == 1.0f) {
            // Cleared before the call, so that a blow started from within TowerBlowed would not be
            // cancelled here.
            _enableBlowToMax = false;
            if (_tower) _tower->TowerBlowed();
        }
    }
}

// ---- TowerDestroyer

void TowerDestroyer::Init() {
    if (_brokenGlass) _brokenGlass->Init();
}

// Undoes DestroyTower, so that the same tower can stand again.
void TowerDestroyer::ToDeafult() {
    if (_brokenGlass) _brokenGlass->ToDefault();
    for (engine::GameObject* part : {_paint, _glass, _flag})
        if (part) part->SetActive(true);
}

void TowerDestroyer::SetSplashTeam(::Tolvern::Team team) {
    // Kept even when there is no splash to colour.
    _splashTeam = team;
    if (!_splash) return;
    const Pour& pour = ColorHolder::RandomizedTeam(team).PourSplash;
    _splash->SetColor(pour.Color, pour.GlowColor, pour.GlowPower);
}

void TowerDestroyer::DestroyTower() {
    for (engine::GameObject* part : {_paint, _glass, _flag})
        if (part) part->SetActive(false);
    // Plays in the colours last given by SetSplashTeam, which therefore has to come first.
    if (_splash) _splash->Play(true);
    if (_brokenGlass) _brokenGlass->DestroyGlass();
    if (QNSDKManager* sdk = QNSDKManager::instance.Get()) sdk->ShowInterstitial("");
}

// ---- FlagFitter

void FlagFitter::FitFlag(int yRotation) {
    // Only these exact angles count; another value, such as 360, leaves the flag as it is.
    if (yRotation == 0)
        SetRight();
    else if (yRotation == 90)
        SetBack();
    else if (yRotation == 180)
        SetLeft();
}

void FlagFitter::Set(engine::Vector3 pole, engine::Vector3 poleEuler, engine::Vector3 flagEuler) {
    if (_handleTransform) {
        _handleTransform->SetLocalPosition(pole);
        _handleTransform->SetLocalEulerAngles(poleEuler);
    }
    if (_flagTransform) _flagTransform->SetLocalEulerAngles(flagEuler);
}

void FlagFitter::SetRight() {
    Set({4.074f, 0.61f, 0}, {0, 0, 0}, {0, 90, -180});
}
void FlagFitter::SetBack() {
    Set({-4.08f, 0.61f, 0}, {0, 0, 0}, {0, 180, 0});
}
// The handle stands where SetBack puts it. Half turns about x and z together equal one about y,
// and the flag keeps the angles of SetRight.
void FlagFitter::SetLeft() {
    Set({-4.08f, 0.61f, 0}, {180, 0, 180}, {0, 90, -180});
}

}  // namespace Tolvern
