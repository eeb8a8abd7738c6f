/*
 * Turns paint hits and server states into a tower's health, paint, flashes and events. Awake comes
 * first, as it finds the sibling components and hooks the health's events; Init then leaves the
 * tower down until ActivateTower makes it stand. Emptied health leads through DestroyThisTower and
 * NoPaintLeft to the blow-up, and TowerBlowed closes the sequence.
 */
#include "match/Tower.h"

#include <cmath>
#include <string>

#include "characters/ICharacter.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/PaintLayers.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "platform/ITolvernAnalytics.h"

namespace Tolvern {

namespace {
// A fill below this counts as empty, so a rounding remainder does not pass for health left.
constexpr double kEmpty = 1e-6;
}

void Tower::Awake() {
    _towerBlow = GetComponent<TowerBlow>();
    _towerRender = GetComponent<TowerRender>();
    _towerDestroyer = GetComponent<TowerDestroyer>();
    // Replaces the default health object, so the listeners have to be added after this line.
    _healthV0 = std::make_unique<HealthV0>(1.0f, static_cast<float>(_health));
    _healthV0->OnFilledUp().Add([this] { OnTowerRepaired.Raise(this); });
    // The token is kept so that OnlineMode can remove this one listener.
    _destroyOnDrained = _healthV0->OnDrainedDown().Add(this, &Tower::DestroyThisTower);
}

void Tower::Init() {
    _isTowerAlive = false;
    if (_towerBlow) _towerBlow->Init(this);
    if (_towerRender) _towerRender->InitMaterials();
    if (_towerDestroyer) _towerDestroyer->Init();
    _targetType = ::Tolvern::TargetType::Tower;
}

void Tower::ActivateTower(::Tolvern::Team team) {
    if (_towerFlasher) {
        _towerFlasher->SetDefaultPosition(Position());
        _towerFlasher->DisableFlash();
    }
    _team = team;
    if (_towerDestroyer) _towerDestroyer->ToDeafult();
    if (_towerPaint) _towerPaint->SetTeam(team);
    if (_towerRender) _towerRender->SetColor(team);
    if (_towerBlow) _towerBlow->ToDefault();
    _healthV0->SetMaxHealth(_health);
    _healthV0->Restore();
    _isTowerAlive = true;
    // Zero lets the first hit after activation raise _onDamaged at once, whatever the last match
    // left here.
    _nextHitTime = 0;
}

void Tower::DoDamage(::Tolvern::Team damagedBy, float damage) {
    const float now = engine::Time::time();
    // Limits the event, not the damage: with a delay of 0.4, a hit at 10.0 raises it, one at 10.2
    // does not and one at 10.5 does.
    if (now >= _nextHitTime) {
        _onDamaged.Invoke(Position());
        _nextHitTime = now + _hitDelay;
    }
    // Paint is counted as a share of full health: 25 damage on 100 health adds 0.25.
    const float share = damage / static_cast<float>(_health);
    const float before = _healthV0->Current01();
    if (damagedBy == _team) {
        _healthV0->Fill(damage);
        if (_towerPaint) _towerPaint->AddPaint(damagedBy, share);
        // The fill was read before the refill, so the hit that tops the tower up still flashes.
        if (before < 1.0f && _towerFlasher) _towerFlasher->Flash(Position(), true);
        return;
    }
    // Raised just for a hit that finds the tower full; later hits stay silent until it is
    // refilled.
    if (before >= 1.0f) OnTowerDamaged.Raise(this);
    if (_towerFlasher) _towerFlasher->Flash(Position(), false);
    // Paint goes in before the drain, because draining to empty can call DestroyThisTower, which
    // picks the splash colour from the paint.
    if (_towerPaint) _towerPaint->AddPaint(damagedBy, share * DamageMultiplier);
    _healthV0->Drain(DamageMultiplier * damage);
}

void Tower::DoDamage(ICharacter* attacker, float damage) {
    if (!_isTowerAlive || attacker == nullptr) return;
    DoDamage(attacker->Team(), damage);
    if (static_cast<double>(_healthV0->Current01()) < kEmpty && Game::Analytics)
        if (Player* local = InputInit::Player.Get(); local && dynamic_cast<Player*>(attacker) == local)
            Game::Analytics->PlayerDestroyTower();
}

void Tower::SetCurrent(float currentHP01, std::span<const std::pair<std::uint8_t, float>> paintLayers) {
    if (!_isTowerAlive) return;
    // A server value is outside input: NaN would keep the tower alive for good, a value out of
    // [0, 1] would overfill or drain it past empty.
    if (!std::isfinite(currentHP01) || currentHP01 < 0.0f || currentHP01 > 1.0f) {
        engine::Debug::LogWarning("Tower.SetCurrent: refused health " + std::to_string(currentHP01) +
                                  ", the tower keeps its state");
        return;
    }
    if (auto* networked = dynamic_cast<TowerPaint2*>(_towerPaint)) networked->SetLayers(paintLayers);
    const float before = _healthV0->Current01();
    _healthV0->SetCurrent01(currentHP01);
    if (currentHP01 < before) OnTowerDamaged.Raise(this);
    // OnlineMode removes the drained listener, so an empty server state has to bring the tower
    // down from here.
    if (static_cast<double>(currentHP01) < kEmpty) DestroyThisTower();
}

void Tower::OnlineMode() {
    _healthV0->OnDrainedDown().Remove(_destroyOnDrained);
}

void Tower::DestroyThisTower() {
    engine::Debug::Log("DestroyThisTower");
    // Marks the tower as down before the events go out, so their listeners already see IsAlive as
    // false.
    NoPaintLeft(_towerPaint ? _towerPaint->GetMaxPaintTeam() : _team);
    _onTowerDestroyed.Invoke(Position());
    OnTowerDestroyed.Raise(this);
}

void Tower::NoPaintLeft(::Tolvern::Team filledTeam) {
    if (_towerDestroyer) _towerDestroyer->SetSplashTeam(filledTeam);
    _isTowerAlive = false;
    if (_towerBlow) _towerBlow->StartBlowToMax();
    if (_towerFlasher) _towerFlasher->DisableFlash();
}

void Tower::TowerBlowed() {
    if (_towerDestroyer) _towerDestroyer->DestroyTower();
    _onTowerBlowed.Invoke(Position());
    OnTowerBlowed.Raise(this);
}

void Tower::TergetOfPlayer() {
    if (_towerRender) _towerRender->SetSelected();
}

void Tower::UndoAsPlayerTarget() {
    if (_towerRender) _towerRender->SetUnSelected();
}

engine::Vector3 Tower::GetForward() {
    return transform()->forward();
}

void Tower::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

void Tower::SetRotation(engine::Quaternion rotation) {
    transform()->SetRotation(rotation);
    if (_flagFitter) {
        float yaw = std::fmod(rotation.eulerAngles().y, 360.0f);
        // fmod keeps the sign, so a yaw of -90 becomes 270 before the cast drops the fraction.
        if (yaw < 0) yaw += 360.0f;
        _flagFitter->FitFlag(static_cast<int>(yaw));
    }
}

engine::Vector3 Tower::Position() {
    return transform()->position();
}

bool Tower::CanBeTargetForTeam(::Tolvern::Team team) {
    if (!_isTowerAlive) return false;
    // The limit is the asking team's own paint: at 0.4 the tower is a target, at 1.0 it is not, so
    // a team can also aim at its own tower to refill it.
    return _towerPaint == nullptr || _towerPaint->GetAmountOfTeam(team) < 1.0f;
}

}  // namespace Tolvern
