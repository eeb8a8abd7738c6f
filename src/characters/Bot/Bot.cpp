/*
 * Moves, turns and animates a bot. AgentController wraps the navigation agent and supplies the
 * velocity, BotRotator and its BotRandomRotator write the heading, and BotAnimator turns the
 * velocity into blend values. The agent's own rotation is kept off so that it does not compete
 * with the rotator for the transform. Bot ties these parts to the base character: it places the
 * agent before enabling, ignores damage while swimming, and feeds the animator on each update.
 */
#include "characters/Bot/Bot.h"

#include <cmath>

#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/Player/Swimmer.h"
#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "weapons/AngleCalculator.h"
#include "weapons/IGunLinkers.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kTwoPi = 6.2831853f;
// Caps a smoothing step at the full gap: a 0.2 s frame at speed 10 would otherwise give 2 and
// overshoot the target.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// --- AgentController

void AgentController::Awake() {
    _agent = GetComponent<engine::NavMeshAgent>();
    if (_agent) _agent->updateRotation = false;  // the rotator turns the bot
}

void AgentController::EnableAgent() {
    if (!_agent) return;
    _agent->SetEnabled(true);
    _agent->updateRotation = false;
}

void AgentController::DisableAgent() {
    if (_agent) _agent->SetEnabled(false);
}

void AgentController::SetPosition(Vector3 p) {
    if (!_agent) return;
    engine::NavMeshHit hit;
    Vector3 to = engine::NavMesh::SamplePosition(p, &hit, 2, engine::NavMesh::AllAreas) ? hit.position : p;
    _agent->Warp(to);
}

void AgentController::SetDestination(Vector3 p) {
    // A call made while the agent is off is dropped, not remembered, so the destination must be
    // sent again once it is on.
    if (!_agent || !_agent->isActiveAndEnabled()) return;
    engine::NavMeshHit hit;
    Vector3 to = engine::NavMesh::SamplePosition(p + Vector3::up * 5, &hit, 10, engine::NavMesh::AllAreas)
                     ? hit.position
                     : p;
    _agent->SetDestination(to);
}

Vector3 AgentController::GetVelocity() const { return _agent ? _agent->velocity() : Vector3::zero; }

// The reference can point at the agent's own link data; a caller that needs the link for longer
// has to copy it, as BotJumpDownState::BeginCrossing does.
const engine::OffMeshLinkData& AgentController::GetCurrentLink() const {
    return _agent ? _agent->currentOffMeshLinkData() : _noLink;
}

bool AgentController::IsOnLinkOfArea(int area) const {
    if (!_agent || !_agent->isOnOffMeshLink()) return false;
    const engine::OffMeshLinkData& d = _agent->currentOffMeshLinkData();
    // Link data may come without a link object, which counts as not being on the area.
    return d.offMeshLink() && d.offMeshLink()->area == area;
}

void AgentController::OnCompleteOffMeshLink() {
    if (_agent) _agent->CompleteOffMeshLink();
}

// --- BotAnimator

BotAnimator::BotAnimator()
    : _xId(engine::Animator::StringToHash("X")), _yId(engine::Animator::StringToHash("Y")) {}

void BotAnimator::Animate(Vector3 localVelocity) {
    localVelocity.y = 0;
    _targetVelocity = localVelocity.normalized();
    _currentVelocity += (_targetVelocity - _currentVelocity) * Clamp01(engine::Time::deltaTime() * _forceSpeed);
    if (!_animator) return;
    _animator->SetFloat(_xId, _currentVelocity.x);
    _animator->SetFloat(_yId, _currentVelocity.z);
}

// --- BotRandomRotator

void BotRandomRotator::Init(engine::Transform* transform) {
    _transform = transform;
    _angleUpdate.ToZero();
    _angleSpeedUpdate.ToZero();
    _offsetUpdate.ToZero();
    // A random starting phase keeps bots that start together from swinging in step.
    _time = engine::Random::Range(0.0f, 1.0f);
}

void BotRandomRotator::TryUpdateProperties() {
    // Each value eases by the same fraction before its target may be redrawn, so a new target
    // takes effect from the next call and the swing has no jumps. At speed 1 and 0.02 s, an angle
    // of 0 with target 40 moves to 0.8.
    float k = Clamp01(_propertyChangeSpeed * engine::Time::deltaTime());
    _angle += (_targetAngle - _angle) * k;
    if (_angleUpdate.Countdown()) _targetAngle = engine::Random::Range(_minAngle, _maxAngle);
    _angleSinSpeed += (_targetAngleSinSpeed - _angleSinSpeed) * k;
    if (_angleSpeedUpdate.Countdown()) _targetAngleSinSpeed = engine::Random::Range(_minAngleSpeed, _maxAngleSpeed);
    _angleOffset += (_targetAngleOffset - _angleOffset) * k;
    if (_offsetUpdate.Countdown()) _targetAngleOffset = engine::Random::Range(-_maxAngleOffset, _maxAngleOffset);
}

void BotRandomRotator::RotateRandomly(Vector3 direction) {
    // The phase is in radians. Capping it at kTwoPi makes the equality test below exact, and the
    // restart at 0 continues the sine where it ended.
    _time = std::min(_time + engine::Time::deltaTime() * _angleSinSpeed, kTwoPi);
    if (_time == kTwoPi) _time = 0;
    TryUpdateProperties();
    _currentAngle = std::sin(_time);
    // With amplitude 30 and offset 5, the yaw swings between 35 and -25 degrees around the given
    // direction.
    float yaw = _currentAngle * _angle + _angleOffset;
    Vector3 heading = Quaternion::AngleAxis(yaw, Vector3::up) * direction;
    // A standing bot gives a zero direction, from which LookRotation could build no heading.
    Quaternion target = heading.sqrMagnitude() < 1e-10f ? Quaternion::identity : Quaternion::LookRotation(heading);
    if (!_transform) return;
    _transform->SetRotation(
        Quaternion::Lerp(_transform->rotation(), target, Clamp01(engine::Time::deltaTime() * _rotateSpeed)));
}

// --- BotRotator

void BotRotator::Init(IArmedCharacter* bot) {
    _character = bot;
    // The turning methods return early while _transform is null, so nothing turns until Init has
    // run.
    _transform = transform();
    _aimError = Vector3::zero;
    _botRandomRotator.Init(_transform);
}

// The error is a world-space shift of the aimed point and holds until the next call. A shift of 2
// sideways at distance 10 turns the aim by about 11 degrees.
void BotRotator::SetAimError(float offset) {
    float x = engine::Random::Range(-offset, offset);
    float z = engine::Random::Range(-offset, offset);
    _aimError = Vector3(x, 0, z);
}

void BotRotator::RotateIn(Vector3 direction, float speed) {
    Quaternion target = Quaternion::LookRotation(direction, Vector3::up);
    // Needs _transform set; the callers in this class check it first.
    _transform->SetRotation(Quaternion::Lerp(_transform->rotation(), target, Clamp01(engine::Time::deltaTime() * speed)));
}

void BotRotator::SmoothRotateToTarget(ITargetable* target) {
    if (!target || !_transform) return;
    Weapon::Weapon* gun = _character ? _character->Weapon() : nullptr;
    // The heading is held while the shot animation plays.
    if (gun && gun->IsAnimatingShoot()) return;
    Vector3 t = target->GetTargetPosition(), p = _transform->position();
    Vector3 dir = (Vector3(t.x, 0, t.z) + _aimError - Vector3(p.x, 0, p.z)).normalized();
    RotateIn(dir, _toEnemyRotateSpeed);
    if (!gun || !gun->AimProperties().RotateUpDown()) return;
    if (target->GetTargetType() != TargetType::Enemy) {
        gun->SetYAngle(0);
        return;
    }
    // Pitch follows an enemy only once the bot faces within about 45 degrees of it; before that
    // the gun keeps its last pitch.
    if (Vector3::Dot(_transform->forward(), (t - p).normalized()) > 0.7f)
        gun->SetYAngle(Weapon::AngleCalculator::GetAngle(p, t));
}

void BotRotator::RotateToDirection(Vector3 direction) {
    if (!_transform) return;
    Weapon::Weapon* gun = _character ? _character->Weapon() : nullptr;
    if (gun && gun->IsAnimatingShoot()) return;
    if (gun && gun->AimProperties().RotateUpDown()) gun->SetYAngle(0);
    // A near-zero direction leaves the bot facing as it was.
    if (direction.sqrMagnitude() >= 1e-10f) RotateIn(direction, _rotateToDirectionSpeed);
}

// --- Bot

void Bot::Init() {
    Character::Init();
    if (_botRotator) _botRotator->Init(this);
}

void Bot::SetupWeapon() {
    if (_weapon)
        if (auto* linker = _weapon->GetComponent<Weapon::IBotGunLinker>()) {
            // The linker gets its bot before Link runs, and both come before the base setup.
            linker->SetBot(this);
            linker->Link();
        }
    Character::SetupWeapon();
}

void Bot::EnableCharacter() {
    if (AgentController) AgentController->SetPosition(transform()->position());
    Character::EnableCharacter();
}

void Bot::DisableCharacter() { Character::DisableCharacter(); }

bool Bot::Swimming() const { return _swimmer && _swimmer->IsSwim(); }

void Bot::DoDamage(ICharacter* attacker, float damage) {
    // Both overloads carry this test, since a hit can arrive through either.
    if (Swimming()) return;
    Character::DoDamage(attacker, damage);
}

void Bot::DoDamage(float damage) {
    if (Swimming()) return;
    Character::DoDamage(damage);
}

void Bot::TergetOfPlayer() {
    Character::TergetOfPlayer();
    if (_weapon) _weapon->SetSelected();
}

void Bot::UndoAsPlayerTarget() {
    Character::UndoAsPlayerTarget();
    if (_weapon) _weapon->SetUnselected();
}

void Bot::TeleportToPosition(Vector3 position) {
    if (AgentController) AgentController->SetPosition(position);
    // The old goal was chosen from the previous place, so a new one is requested, unless move
    // targets are switched off.
    if (_botTarget && _botTarget->IsMoveTargetEnabled()) _botTarget->GetNewMoveTarget();
    engine::Debug::Log("<color=orange><i>Bot Teleported</i></color>", this);
}

void Bot::RemoveCharacter() {
    if (auto* roster = CharactersController::Instance()) roster->RemoveCharacter(this);
}

void Bot::Update() {
    if (_weapon)
        if (auto* recharge = _weapon->WeaponRecharge()) recharge->TryRechrge();
    // The inverse rotation brings world velocity into the bot's frame: moving the way it faces
    // blends as forward on whatever heading.
    if (BotAnimator && AgentController)
        BotAnimator->Animate(Quaternion::Inverse(transform()->rotation()) * AgentController->GetVelocity());
}

}  // namespace Tolvern
