#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "characters/IDamageable.h"
#include "characters/ITargetable.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "match/HealthV0.h"
#include "match/ITower.h"

namespace Tolvern {

class FlagFitter;
class PaintLayers;
class TowerBlow;
class TowerDestroyer;
class TowerFlasher;
class TowerRender;

// A team's tower: a glass container of its team's paint. Enemy paint drains and mixes into it,
// own paint refills it; empty, it is destroyed and raises the events the scene binds.
class Tower : public engine::Behaviour, public ITargetable, public ITower, public IDamageable {
public:
    // --- template values
    ::Tolvern::PaintLayers* _towerPaint = nullptr;
    FlagFitter* _flagFitter = nullptr;
    TowerFlasher* _towerFlasher = nullptr;
    int _health = 100;
    float _hitDelay = 0.4f;
    engine::SceneEvent<engine::Vector3> _onTowerDestroyed;
    engine::SceneEvent<engine::Vector3> _onTowerBlowed;
    engine::SceneEvent<engine::Vector3> _onDamaged;

    // Factor on enemy paint damage.
    float DamageMultiplier = 1.0f;

    engine::Event<Tower*> OnTowerBlowed;
    engine::Event<Tower*> OnTowerDestroyed;
    engine::Event<Tower*> OnTowerDamaged;
    engine::Event<Tower*> OnTowerRepaired;

    // One-time set-up of a new pooled tower.
    void Init();
    // Makes this the standing tower of `team`, at full health: a pooled tower destroyed in one
    // match stands again in the next.
    void ActivateTower(::Tolvern::Team team);
    // A paint hit of `damage` health units by team `damagedBy`.
    void DoDamage(::Tolvern::Team damagedBy, float damage);
    // A weapon hit; ignored while the tower is down and for a hit without an attacker.
    void DoDamage(ICharacter* attacker, float damage) override;
    // The online server's state: health fill and paint layers as (team number, amount).
    void SetCurrent(float currentHP01, std::span<const std::pair<std::uint8_t, float>> paintLayers);
    // From now on only the server's state destroys the tower.
    void OnlineMode();
    void DestroyThisTower();
    // Starts the blow-up in the colour of `filledTeam`.
    void NoPaintLeft(::Tolvern::Team filledTeam);
    // The blow-up finished.
    void TowerBlowed();
    void SetPosition(engine::Vector3 position);
    void SetRotation(engine::Quaternion rotation);

    IHealth* Health() { return _healthV0.get(); }
    bool IsAlive() const { return _isTowerAlive; }
    ::Tolvern::PaintLayers* TowerPaint() const { return _towerPaint; }

    // ITargetable / ITower
    ::Tolvern::Team Team() override { return _team; }
    engine::Vector3 Position() override;
    engine::Vector3 GetTargetPosition() override { return Position(); }
    // The team's paint in the tower is below full and the tower stands.
    bool CanBeTargetForTeam(::Tolvern::Team team) override;
    ::Tolvern::TargetType GetTargetType() override { return _targetType; }
    void InitTarget(::Tolvern::TargetType type) { _targetType = type; }
    // A damaged tower comes first.
    bool IsPriorityTarget() override { return _healthV0->Current01() < 1.0f; }
    void TergetOfPlayer() override;
    void UndoAsPlayerTarget() override;
    engine::Vector3 GetForward();
    // Raises OnTowerDamaged (a scene hook for checks).
    void TestEvent() { OnTowerDamaged.Raise(this); }

protected:
    void Awake() override;

private:
    TowerDestroyer* _towerDestroyer = nullptr;
    TowerRender* _towerRender = nullptr;
    TowerBlow* _towerBlow = nullptr;
    engine::EventToken _destroyOnDrained{};
    ::Tolvern::Team _team = ::Tolvern::Team::Neutral;
    ::Tolvern::TargetType _targetType = ::Tolvern::TargetType::Tower;
    bool _isTowerAlive = false;
    float _nextHitTime = 0;
    std::unique_ptr<HealthV0> _healthV0 = std::make_unique<HealthV0>(1.0f, 100.0f);
};

}  // namespace Tolvern
