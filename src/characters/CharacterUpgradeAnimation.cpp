/*
 * Plays the upgrade effect on the showcase model: a glow on body and head, a bounce and a particle
 * burst. Awake builds the animation objects once, and OnHealthUpgrade points the glows at the
 * current renderers and hands everything to the shared WaitCustom runner. The runner works with
 * raw pointers to animations owned here, so OnDestroy has to withdraw them before the owners are
 * freed.
 */
#include "characters/CharacterUpgradeAnimation.h"

#include "characters/MenuCharacterSkin.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "ui/BounceAnimation.h"
#include "ui/WaitCustom.h"

namespace Tolvern {

namespace {
// Returns null for a null object, so a missing skin part simply gets no glow.
engine::SkinnedMeshRenderer* RendererOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}
}  // namespace

// Defined here because the header only forward-declares BounceAnimation, and unique_ptr needs the
// complete type to delete it.
CharacterUpgradeAnimation::CharacterUpgradeAnimation() = default;
CharacterUpgradeAnimation::~CharacterUpgradeAnimation() = default;

void CharacterUpgradeAnimation::OnDestroy() {
    // The runner may still hold our animations: take them out before they go.
    if (WaitCustom* runner = WaitCustom::Instance) {
        for (AnimatedData* d : {static_cast<AnimatedData*>(_currentBodyAnimation.get()),
                                static_cast<AnimatedData*>(_currentHeadAnimation.get()),
                                static_cast<AnimatedData*>(_bounceAnimation.get())}) {
            // A null animation counts as -1, the same answer as one that is not playing, so the
            // loop skips both.
            int i = d ? runner->IsAnimationPlayed(d) : -1;
            if (i >= 0) runner->Stop(i);
        }
    }
}

void CharacterUpgradeAnimation::Awake() {
    _menuCharacterSkin = GetComponent<MenuCharacterSkin>();
    // Only the target glow is fixed here; the renderer to animate is supplied by Capture at each
    // upgrade.
    _currentBodyAnimation = std::make_unique<CharacterGlowAnimation>(_targetFresnel);
    _currentHeadAnimation = std::make_unique<CharacterGlowAnimation>(_targetFresnel);
    if (_UICharacter) {
        _bounceAnimation = std::make_unique<BounceAnimation>(_UICharacter);
        _bounceAnimation->SetAmplitude(0.03f);
    }
}

void CharacterUpgradeAnimation::Update() {
    if (engine::Application::isDebugBuild && engine::Input::GetKeyDown(engine::KeyCode::T)) OnHealthUpgrade();
}

void CharacterUpgradeAnimation::OnHealthUpgrade() {
    WaitCustom* runner = WaitCustom::Instance;
    // The body animation is null until Awake has run, so this also stops a call that comes too
    // early.
    if (!runner || !_currentBodyAnimation) {
        engine::Debug::LogError("CharacterUpgradeAnimation: no animation runner", this);
        return;
    }
    // Looked up on every call, so a body or head swapped since the last upgrade is the one that
    // glows.
    _currentBody = _menuCharacterSkin ? RendererOf(_menuCharacterSkin->GetCurrentBody()) : nullptr;
    _currentHead = _menuCharacterSkin ? RendererOf(_menuCharacterSkin->GetCurrentHead()) : nullptr;
    // Restoring before capturing keeps a half-lit pulse from becoming the new start.
    if (runner->IsAnimationPlayed(_currentBodyAnimation.get()) != -1) {
        _currentBodyAnimation->Restore();
        _currentHeadAnimation->Restore();
        runner->Stop(_currentBodyAnimation.get());
        runner->Stop(_currentHeadAnimation.get());
    }
    if (_currentBody) {
        _currentBodyAnimation->Capture(_currentBody);
        runner->Play(_currentBodyAnimation.get(), 6);
    }
    if (_currentHead) {
        _currentHeadAnimation->Capture(_currentHead);
        runner->Play(_currentHeadAnimation.get(), 6);
    }
    // The bounce exists only when _UICharacter was set at Awake; without it the glow and particles
    // still play.
    if (_bounceAnimation) runner->Play(_bounceAnimation.get(), 2.5f);
    if (_particleSystem) _particleSystem->Play();
}

}  // namespace Tolvern
