#pragma once
#include <cstdint>

#include "characters/IDamageable.h"
#include "characters/ITargetable.h"
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern::Online {
class RemoteTurretTargetDetector;
}

namespace Tolvern {

class IHealth;
class TurretFill;
class TurretFlasher;
class TurretRenderer;
class TurretRotator;
class TurretShooter;
class TurretTargetDetector;

// A capturable paint turret. Empty it is neutral; the team whose paint lifts its tank to a
// tenth takes it over, the head rises and it fires at that team's enemies. Enemy paint and its
// own shots drain the tank, the owner's paint refills it; empty, it is neutral again.
class Turret : public engine::Behaviour, public ITargetable, public IDamageable {
public:
    // A tank at or above this share makes an inactive turret active and owned.
    static constexpr float kCaptureShare = 0.1f;
    // Tank units one shot costs.
    static constexpr float kShotCost = 3.0f;

    // --- template values
    TurretRenderer* _turretRenderer = nullptr;
    TurretTargetDetector* _turetTargetDetector = nullptr;
    TurretRotator* _turetRotator = nullptr;
    TurretShooter* Shooter = nullptr;
    TurretFill* _turretFill = nullptr;
    TurretFlasher* _turretFlasher = nullptr;
    engine::SceneEvent<engine::Vector3> _onActivation;
    engine::SceneEvent<engine::Vector3> _onShooted;
    engine::SceneEvent<::Tolvern::Team> _onTeamSet;
    int _health = 100;  // kept from the template; the tank's maximum is what counts

    // One-time set-up of a new pooled instance.
    void Init();
    // Paint of the attacker's team: fills an inactive turret, refills an active one of its
    // owner, drains it otherwise. A hit without an attacker is ignored.
    void DoDamage(ICharacter* attacker, float damage) override;
    void TeamOwnerSetter(::Tolvern::Team newOwner);
    void ActivateTurret();
    void DeactivateTurret();
    // Owned and full at once, head up without animation.
    void ForceActivate(::Tolvern::Team ownerTeam);
    void ForceDeactivate();
    void EmptyTurret();
    void ActivateTurretFollow();
    void DeactivateTurretFollow();
    // A shot left the barrel: stop following during the recoil, raise the shot event, pay for it.
    void TurretShooted();
    void AfterRecoil();
    void Flasher(float byAmount);
    void SetPosition(engine::Vector3 position);
    void SetRotation(engine::Quaternion rotation);
    void TankAmountChanged(float);

    // The server drives the turret from now on: local hits no longer switch it.
    void OnlineMode();
    // The server's tank and owner. Refuses a fill that is not a number or outside 0..1 and a
    // team number the game does not know, with a log line.
    void SetCurrent01(float health01, std::uint8_t team);

    IHealth* Health() const;
    TurretFill* Fill() const { return _turretFill; }
    TurretTargetDetector* TargetDetector() const { return _turetTargetDetector; }
    TurretRotator* Rotator() const { return _turetRotator; }
    Online::RemoteTurretTargetDetector* RemoteTarget() const { return _remoteTarget; }
    engine::Transform* Transform() const { return _transform; }
    bool IsActive() const { return _isActive; }

    // ITargetable
    ::Tolvern::Team Team() override { return _teamOwner; }
    // Worth shooting for its owner while the tank is below 80 %; for anyone else always.
    bool CanBeTargetForTeam(::Tolvern::Team team) override;
    ::Tolvern::TargetType GetTargetType() override { return _targetType; }
    void InitTarget(::Tolvern::TargetType type) { _targetType = type; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override;
    void UndoAsPlayerTarget() override;
    engine::Vector3 GetTargetPosition() override;
    engine::Vector3 GetForward();

protected:
    void Awake() override;

private:
    ::Tolvern::Team _teamOwner = ::Tolvern::Team::Neutral;
    ::Tolvern::TargetType _targetType = ::Tolvern::TargetType::Turret;
    engine::Transform* _transform = nullptr;
    bool _isActive = false;
    Online::RemoteTurretTargetDetector* _remoteTarget = nullptr;
};

}  // namespace Tolvern
