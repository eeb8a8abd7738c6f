/*
 * Runs a swim from the test for own paint to the trail left on the floor. CanSwim joins a
 * permission flag, a downward ray to the platform and the team's paint at that point; StartSwim
 * does not ask it, so callers must. StartSwim and StopSwim enable and disable the component, and
 * being enabled is itself the swim state. FxSwimmer draws effects, while PlayerSwimmer also moves
 * the player by the stick and has a second display path on a repeating call that leaves the
 * enabled state alone. The swimmers switch the capsule directly, but the healer and the gun helper
 * have to be driven by their callers.
 */
#include "characters/Player/Swimmer.h"

#include "characters/Character.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "core/Game.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector4.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/IComponentsCache.h"
#include "paint/PaintManager.h"
#include "paint/PaintableObject.h"
#include "paint/PaintablePlatform.h"
#include "ui/SoundHolder.h"
#include "ui/Value01PingPong.h"
#include "weapons/Weapon.h"

namespace Tolvern {

using engine::Vector3;

// ---------------------------------------------------------------- ground detector

void GroundDetector::Awake() {
    if (_layerMask == 0) engine::Debug::Log("GroundDetector no layer, cant swim");
    _transform = transform();
}

PaintablePlatform* GroundDetector::DetectPlatform() {
    if (!_transform) _transform = transform();
    // Starting 2 above the feet keeps the ray from beginning in or under the floor; with a length
    // of 6 it reaches 4 below them.
    Vector3 origin = _transform->position() + Vector3::up * 2.0f;
    if (!engine::Physics::Raycast(origin, Vector3::down, &_hit, 6, _layerMask)) return nullptr;
    _currentPlatform = Game::Cache().Platforms().Get(_hit.collider->gameObject());
    return _currentPlatform;
}

// ---------------------------------------------------------------- swimmer

void Swimmer::Awake() { _transform = transform(); }

// A ban set through IsCanSwim(false) during a swim lapses with that swim, so the next CanSwim
// depends on the paint again.
void Swimmer::OnDisable() { _isCanSwim = true; }

bool Swimmer::CanSwim() {
    if (!IsCanSwim() || !_groundDetector) return false;
    if (!_groundDetector->DetectPlatform()) return false;
    PaintablePlatform* platform = _groundDetector->DetectPlatform();
    ICharacter* c = Character();
    if (!platform || !c) return false;
    if (!_transform) _transform = transform();
    return platform->CanSwimOnPoint(c->Team(), _transform->position());
}

void Swimmer::StartSwim() {
    // Enabled before the event, so listeners already see IsSwim() return true.
    SetEnabled(true);
    _onStartSwim.Invoke();
}

void Swimmer::StopSwim() {
    SetEnabled(false);
    _onStopSwim.Invoke();
}

// ---------------------------------------------------------------- effect swimmer

void FxSwimmer::OnEnable() {
    _swimTime = 0;
    // The trail starts where the character is now; otherwise the first wave would stretch from the
    // end of the last swim.
    if (ICharacter* c = Character()) _previousPosition = dynamic_cast<Tolvern::Character*>(c)
                                                             ? dynamic_cast<Tolvern::Character*>(c)->transform()->position()
                                                             : transform()->position();
}

void FxSwimmer::Update() {
    auto* c = dynamic_cast<Tolvern::Character*>(Character());
    if (!c) return;
    _swimTime += engine::Time::deltaTime();
    Vector3 position = c->transform()->position();
    PlayerSwimOnPlatform(_groundDetector ? _groundDetector->GetPaintablePlatform() : nullptr, c->Team(), position,
                         _previousPosition);
    // Moves on even over a gap, so the wave after it starts one frame back and does not bridge the
    // whole gap.
    _previousPosition = position;
    // At most one splash per _splashRate of game time.
    float now = engine::Time::time();
    if (_splashPool && now >= _nextSplashTime) {
        // Counted from now, so a long frame causes no burst of late splashes: with a rate of 0.2,
        // a splash at 1.25 puts the next at 1.45 or later.
        _nextSplashTime = now + _splashRate;
        _splashPool->PlaySplash(position + c->transform()->forward() * 2.0f, c->Team());
    }
}

void FxSwimmer::PlayerSwimOnPlatform(PaintableObject* paintable, Team, Vector3 position, Vector3 previousPosition) {
    if (!paintable) {
        engine::Debug::Log("PaintablePlatform == null, in air?");
        return;
    }
    PaintManager::AddWave(paintable->PaintableRenderer(), paintable->GetPointOnObject(position),
                          paintable->GetPointOnObject(previousPosition), 4);
}

// ---------------------------------------------------------------- player swimmer

Tolvern::Character* PlayerSwimmer::Owner() const { return dynamic_cast<Tolvern::Character*>(Character()); }

void PlayerSwimmer::Awake() {
    Swimmer::Awake();
    if (!dynamic_cast<Player*>(Character())) {
        engine::Debug::LogError("PlayerSwimmer needs a Player as its character; refused", this);
        // StartSwim, StopSwim and Update all return early on this flag, so a later StartSwim
        // cannot enable the component again.
        _refused = true;
        SetEnabled(false);
    }
}

// The flag is stored even when not swimming, and StartSwim applies the small capsule then.
// Unblocking restores the default size whether or not a swim is on; StopSwim itself leaves the
// capsule alone.
void PlayerSwimmer::BlockSwim(bool block) {
    _isBlockSwim = block;
    if (!_under) return;
    if (!block) _under->SetDefaultScale();
    else if (IsSwim()) _under->SetUnderSwimScale();
}

void PlayerSwimmer::StartSwim() {
    if (_refused) return;
    Swimmer::StartSwim();
    if (_isBlockSwim && _under) _under->SetUnderSwimScale();
    _swimDirection = transform()->forward();
    // Must precede DrawWaves, which draws from this point and then overwrites it.
    _previousPosition = transform()->position();
    SwimTime = 0;
    DrawWaves();
    if (_sounds) {
        _swimSound = _sounds->GetPlaySwimSound();
        _sounds->PlayDiveSound();
    }
    // Raised last, when waves and sounds are already running; the base class's _onStartSwim fires
    // before them.
    OnStartSwim.Raise();
}

void PlayerSwimmer::StopSwim() {
    if (_refused) return;
    Swimmer::StopSwim();
    if (_swimSound) _swimSound->Stop();
    _swimSound = nullptr;
    if (_sounds) _sounds->PlayEmergeSound();
    OnStopSwim.Raise();
}

void PlayerSwimmer::Update() {
    if (_refused) return;
    auto* player = dynamic_cast<Player*>(Character());
    PlayerInputData* input = InputInit::Input.Get();
    engine::Vector2 m = input ? input->MoveValue() : engine::Vector2(0, 0);
    // The stick's (x, y) becomes world (-y, 0, x). A value of (1, 0) at speed 20 and 1/60 s moves
    // the player about 0.33 along +z.
    if (player && player->GetPlayerMover())
        player->GetPlayerMover()->AddPosition(Vector3(-m.y, 0, m.x) * (engine::Time::deltaTime() * _swimSpeed));
    SwimTime += engine::Time::deltaTime();
    DrawWaves();
    PlaySplash();
}

void PlayerSwimmer::DrawWaves() { DrawWaves(_groundDetector ? _groundDetector->DetectPlatform() : nullptr); }

void PlayerSwimmer::DrawWaves(PaintableObject* paintable) {
    Tolvern::Character* c = Owner();
    if (!c) return;
    Vector3 position = c->transform()->position();
    FxSwimmer::PlayerSwimOnPlatform(paintable, c->Team(), position, _previousPosition);
    _previousPosition = position;
}

// At most one splash per _splashRate of game time, however often it is called.
void PlayerSwimmer::PlaySplash() {
    Tolvern::Character* c = Owner();
    float now = engine::Time::time();
    if (!c || !_splashPool || now < _nextSplashTime) return;
    // Not reset by StartSwim, so diving again within _splashRate gives no second splash.
    _nextSplashTime = now + _splashRate;
    _splashPool->PlaySplash(c->transform()->position() + c->transform()->forward() * 2.0f, c->Team());
}

void PlayerSwimmer::StartSwimFXAsync() {
    if (_swimAsync) return;
    if (_sounds) _sounds->PlayDiveSound();
    if (_playerSwimScaler) _playerSwimScaler->SmoothScaleToZero();
    if (_armory) _armory->SetActive(false);
    if (_sounds) _swimAudio = _sounds->GetPlaySwimSound();
    // Set before the repeating call is registered, since a pass that finds it false cancels the
    // repetition.
    _swimAsync = true;
    // One pass a frame while the display runs.
    InvokeRepeating("SwimFX", [this] {
        if (!_swimAsync) {
            CancelInvoke("SwimFX");
            return;
        }
        DrawWaves();
        PlaySplash();
    }, 0, 0);
}

void PlayerSwimmer::StopSwimFXAsync() {
    if (!_swimAsync) return;
    if (_armory) _armory->SetActive(true);
    // Clearing the flag is what ends the repetition: its next pass sees it and cancels itself.
    _swimAsync = false;
    if (_sounds) _sounds->PlayEmergeSound();
    if (_playerSwimScaler) _playerSwimScaler->SmoothScaleToOne();
    if (_swimAudio) _swimAudio->Stop();
    _swimAudio = nullptr;
}

// ---------------------------------------------------------------- capsule, healer, gun, writer

void SwimUnder::SetUnderSwimScale() {
    if (!_characterController) return;
    // Centre and height change together to keep the capsule's bottom near the feet: 0.547 - 1.18 /
    // 2 is about -0.04, against 2.16 - 4.66 / 2 = -0.17 by default.
    _characterController->center(_swimCentre);
    _characterController->radius(_swimRadius);
    _characterController->height(_swimHeight);
}

void SwimUnder::SetDefaultScale() {
    if (!_characterController) return;
    _characterController->center(_defaultCentre);
    _characterController->radius(_defaultRadius);
    _characterController->height(_defaultHeight);
}

void Healer::Awake() {
    _aliveCharacter = _character;
    // The default 50 gives 0.02 s. This is worked out once, so changing _healAmount or _character
    // after Awake has no effect.
    _healRate = 1 / _healAmount;
    SetEnabled(false);
}

// The first fill comes a full period after enabling, not at once.
void Healer::OnEnable() { _nextHealAtTime = engine::Time::time() + _healRate; }

void Healer::Update() {
    if (engine::Time::time() < _nextHealAtTime) return;
    if (_aliveCharacter && _aliveCharacter->Health()) _aliveCharacter->Health()->Fill(6);
    // Missed periods are dropped, so the frame rate limits healing: at 60 frames a second a 0.02 s
    // period fills every second frame, about 180 health a second.
    _nextHealAtTime = engine::Time::time() + _healRate;
}

void SwimGun::DeactivateCurrentWeapon() {
    ::Tolvern::Weapon::Weapon* gun = _character ? _character->Weapon() : nullptr;
    if (!gun) {
        engine::Debug::Log("_currentWeapon == null");
        return;
    }
    // Read before the gun is put away, to record the state in which the swim found it.
    wasShooting = gun->IsShooting();
    gun->TryDeactivateWeapon();
}

// Asks the character for its gun anew, so a gun switched during the swim is the one activated, and
// it resumes if the earlier one was shooting.
void SwimGun::ActivateCurrentWeapon() {
    ::Tolvern::Weapon::Weapon* gun = _character ? _character->Weapon() : nullptr;
    if (!gun) {
        engine::Debug::Log("_currentWeapon == null");
        return;
    }
    DisableCurrentTry = 0;
    gun->TryActivateWeapon();
    if (wasShooting) gun->StartAim();
}

void SwimPositionWritter::Awake() {
    // A borrowed pointer; without a MeshRenderer it stays null and LateUpdate does nothing.
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) _material = r->material().get();
    _transform = transform();
}

// Runs after the frame's Update calls, so the material gets the position after movement made
// there.
void SwimPositionWritter::LateUpdate() {
    if (!_material) return;
    Vector3 p = _transform->position();
    _material->SetVector(_positionProp, engine::Vector4(p.x, p.y, p.z, 0));
}

}  // namespace Tolvern
