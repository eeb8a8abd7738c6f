#pragma once
// Swimming in own paint: the swimmer component (enabled exactly while its character swims)
// with its own-paint test, the ground detector under it, the player's and the other
// characters' swimmers, the capsule switch for swimming under walls, the healer, the gun put
// away while swimming, and the swim position written to a material.
#include <string>

#include "core/Pools/Interface.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class CharacterController;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Tolvern {

class Character;
class ICharacter;
class IAliveCharacter;
class IArmedCharacter;
class PaintableObject;
class PaintablePlatform;
class SoundHolder;
class SwimUnder;
class Value01PingPong;

// Plays a team splash at a point; the splash pool of the paint effects serves it.
class ISwimSplashes {
public:
    virtual ~ISwimSplashes() = default;
    virtual void PlaySplash(engine::Vector3 position, Team team) = 0;
};

class ISwimmer {
public:
    virtual ~ISwimmer() = default;
};

// The platform under a point: a ray from 2 units above it, 6 long, straight down.
class GroundDetector : public engine::Behaviour {
public:
    int _layerMask = 0;

    void Awake() override;
    // The registered platform hit, or none; a miss leaves the last platform stored.
    PaintablePlatform* DetectPlatform();
    PaintablePlatform* GetPaintablePlatform() { return DetectPlatform(); }
    PaintablePlatform* CurrentPlatform() const { return _currentPlatform; }

private:
    PaintablePlatform* _currentPlatform = nullptr;
    engine::RaycastHit _hit;
    engine::Transform* _transform = nullptr;
};

class Swimmer : public engine::Behaviour, public ISwimmer {
public:
    engine::SceneEvent<> _onStartSwim, _onStopSwim;
    Common::Interface<ICharacter> _character;
    GroundDetector* _groundDetector = nullptr;

    engine::Event<> OnStartSwim, OnStopSwim;
    float SwimTime = 0;

    virtual bool IsBlockSwim() const { return _isBlockSwimBase; }
    virtual bool IsCanSwim() const { return _isCanSwim; }
    virtual void IsCanSwim(bool value) { _isCanSwim = value; }
    // Swimming allowed and own paint under the swimmer.
    virtual bool CanSwim();
    virtual void StartSwim();
    virtual void StopSwim();

    ICharacter* Character() const { return _character.get(); }
    bool IsSwim() const { return enabled(); }

    void Awake() override;
    void OnDisable() override;

protected:
    void IsBlockSwim(bool value) { _isBlockSwimBase = value; }
    engine::Transform* _transform = nullptr;

private:
    bool _isBlockSwimBase = false;
    bool _isCanSwim = true;
};

// The other characters' swimmer: waves and splashes only.
class FxSwimmer : public Swimmer {
public:
    ISwimSplashes* _splashPool = nullptr;
    float _splashRate = 0.2f;

    void OnEnable() override;
    void Update() override;

    // The wave trail on the paintable from the previous to the current position (radius 4);
    // none, and a log line, over a gap.
    static void PlayerSwimOnPlatform(PaintableObject* paintable, Team team, engine::Vector3 position,
                                     engine::Vector3 previousPosition);

private:
    float _swimTime = 0;
    float _nextSplashTime = 0;
    engine::Vector3 _previousPosition;
};

class PlayerSwimmer : public Swimmer {
public:
    SwimUnder* _under = nullptr;
    Value01PingPong* _playerSwimScaler = nullptr;
    float _swimDistance = 0;
    float _swimSpeed = 20;
    SoundHolder* _sounds = nullptr;
    ISwimSplashes* _splashPool = nullptr;
    float _splashRate = 0.2f;
    engine::GameObject* _armory = nullptr;

    void Awake() override;
    void Update() override;

    bool IsBlockSwim() const override { return _isBlockSwim; }
    void BlockSwim(bool block);
    void StartSwim() override;
    void StopSwim() override;
    void DrawWaves();
    void DrawWaves(PaintableObject* paintable);
    void PlaySplash();
    void SetTeam(Team) {}

    // The remote players' swim display.
    void StartSwimFXAsync();
    void StopSwimFXAsync();
    bool IsSwimFX() const { return _swimAsync; }

private:
    Tolvern::Character* Owner() const;
    bool _refused = false;
    bool _isBlockSwim = false;
    engine::Vector3 _swimDirection;
    engine::AudioSource* _swimSound = nullptr;
    engine::Vector3 _previousPosition;
    float _nextSplashTime = 0;
    bool _swimAsync = false;
    engine::AudioSource* _swimAudio = nullptr;
};

// The capsule while swimming under a wall, and back.
class SwimUnder : public engine::Behaviour {
public:
    engine::CharacterController* _characterController = nullptr;
    engine::Vector3 _swimCentre{0, 0.547f, 0};
    float _swimRadius = 0.5f;
    float _swimHeight = 1.18f;
    engine::Vector3 _defaultCentre{0, 2.16f, 0};
    float _defaultRadius = 1.5f;
    float _defaultHeight = 4.66f;

    void SetUnderSwimScale();
    void SetDefaultScale();
};

// Refills health while enabled: one fill of 6 every 1 / _healAmount seconds, at most one a frame.
class Healer : public engine::Behaviour {
public:
    Tolvern::Character* _character = nullptr;
    float _healAmount = 50;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    IAliveCharacter* _aliveCharacter = nullptr;
    float _healRate = 0;
    float _nextHealAtTime = 0;
};

// Puts the gun away at a swim's start and back at its end.
class SwimGun : public engine::Behaviour {
public:
    Tolvern::Character* _character = nullptr;
    bool wasShooting = false;
    int DisableCurrentTry = 0;

    void DeactivateCurrentWeapon();
    void ActivateCurrentWeapon();
};

class SwimPositionWritter : public engine::Behaviour {
public:
    std::string _positionProp = "_Position";

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Material* _material = nullptr;
    engine::Transform* _transform = nullptr;
};

}  // namespace Tolvern
