#include "match/Tower.h"

#include "characters/ICharacter.h"
#include "engine/log/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/PaintLayers.h"

namespace Tolvern {

void Tower::Awake() {
    _healthV0 = std::make_unique<HealthV0>(1.0f, static_cast<float>(_health));
    _healthV0->OnFilledUp().Add([this] { OnTowerRepaired.Raise(this); });
    _healthV0->OnDrainedDown().Add(this, &Tower::DestroyThisTower);
}

void Tower::Init() {
    _isTowerAlive = false;
    _targetType = ::Tolvern::TargetType::Tower;
}

void Tower::ActivateTower(::Tolvern::Team team) {
    _team = team;
    if (_towerPaint) _towerPaint->SetTeam(team);
    _isTowerAlive = true;
    _nextHitTime = 0;
}

void Tower::DoDamage(::Tolvern::Team damagedBy, float damage) {
    const float now = engine::Time::time();
    if (now >= _nextHitTime) {
        _onDamaged.Invoke(Position());
        _nextHitTime = now + _hitDelay;
    }
    const float share = damage / static_cast<float>(_health);
    const float before = _healthV0->Current01();
    if (damagedBy == _team) {
        _healthV0->Fill(damage);
        if (_towerPaint) _towerPaint->AddPaint(damagedBy, share);
        return;
    }
    if (before >= 1.0f) OnTowerDamaged.Raise(this);
    if (_towerPaint) _towerPaint->AddPaint(damagedBy, share * DamageMultiplier);
    _healthV0->Drain(DamageMultiplier * damage);
}

void Tower::DoDamage(ICharacter* attacker, float damage) {
    if (!_isTowerAlive || attacker == nullptr) return;
    DoDamage(attacker->Team(), damage);
}

void Tower::DestroyThisTower() {
    engine::Debug::Log("DestroyThisTower");
    _isTowerAlive = false;
    _onTowerDestroyed.Invoke(Position());
    OnTowerDestroyed.Raise(this);
}

void Tower::TowerBlowed() {
    _onTowerBlowed.Invoke(Position());
    OnTowerBlowed.Raise(this);
}

void Tower::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

void Tower::SetRotation(engine::Quaternion rotation) {
    transform()->SetRotation(rotation);
}

engine::Vector3 Tower::Position() {
    return transform()->position();
}

bool Tower::CanBeTargetForTeam(::Tolvern::Team team) {
    if (!_isTowerAlive) return false;
    return _towerPaint == nullptr || _towerPaint->GetAmountOfTeam(team) < 1.0f;
}

}  // namespace Tolvern
