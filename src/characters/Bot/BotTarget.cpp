/*
 * Keeps a bot's move and fight targets current, suppresses fighting while a hurt bot flees, and
 * reports a bot that stands still. BotTarget drops a target its team may no longer have, asks the
 * provider for another and raises an event on a change. Init must come first, because those checks
 * go through the bot's team. BotPreservation listens to health changes, turns health into a band,
 * rolls a chance on entering a deeper one, and passes the result to BotTarget::EnableFightTarget
 * through its own event.
 */
#include "characters/Bot/BotTarget.h"

#include <limits>

#include "characters/Bot/Bot.h"
#include "characters/CharacterTransform.h"
#include "characters/IHealth.h"
#include "characters/TargetProvider.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/Targets.h"
#include "weapons/Weapon.h"

namespace Tolvern {

using engine::Vector3;

namespace {
Vector3 PositionOf(IArmedCharacter* bot) {
    CharacterTransform* t = bot ? bot->CTransform() : nullptr;
    return t && t->Transform() ? t->Transform()->position() : Vector3::zero;
}
// Null for a target that is not a scene component, such as a bare place, so callers must allow for
// that.
engine::Behaviour* AsSceneComponent(ITargetable* t) { return dynamic_cast<engine::Behaviour*>(t); }
}  // namespace

// --- BotTarget

ITargetProvider* BotTarget::_targetProvider() { return TargetProvider::Current(); }

void BotTarget::Init(IArmedCharacter* bot) {
    _bot = bot;
    _evaluateCurrentTargets.Reset(_evaluateTargetsFrequency);
}

// Switching either way drops the target and raises the event, even if none was held. The flag is
// set first, so listeners already see the new state.
void BotTarget::EnableFightTarget(bool enable) {
    _fightTarget = nullptr;
    _enableFightTarget = enable;
    OnFightTargetChanged.Raise();
}

void BotTarget::EnableMoveTarget(bool enable) {
    _moveTarget = nullptr;
    _enableMoveTarget = enable;
    OnMoveTargetChanged.Raise();
}

void BotTarget::TryUpdateFightTarget() {
    if (!_enableFightTarget) return;
    if (_fightTarget && !_fightTarget->CanBeTargetForTeam(_bot->Team())) {
        _fightTarget = nullptr;
        OnFightTargetChanged.Raise();
    }
    // The clamp makes the sum land exactly on the limit, which the inequality test below relies
    // on. At 60 frames a second, 0.5 s takes 30 calls; the time is not set back here, so later
    // calls query at once.
    _fightTargetUpdateTime = std::min(_fightTargetUpdateTime + engine::Time::deltaTime(), _fightTargetUpdateFrequency);
    if (_fightTargetUpdateTime != _fightTargetUpdateFrequency) return;
    ITargetable* previous = _fightTarget;
    _fightTarget = GetFightTarget();
    if (_fightTarget != previous) OnFightTargetChanged.Raise();
}

void BotTarget::TryUpdateMoveTarget() {
    if (!_enableMoveTarget) return;
    if (_moveTarget && !_moveTarget->CanBeTargetForTeam(_bot->Team())) {
        engine::Behaviour* scene = AsSceneComponent(_moveTarget.get());
        engine::Debug::LogJoined({"bad _moveTarget ", scene ? std::string_view(scene->gameObject()->name()) : "place"},
                                 this);
        _moveTarget = nullptr;
        OnMoveTargetChanged.Raise();
    }
    // A target is kept while it is at least _minMoveDistance away: with 15, one at 14.9 is
    // replaced and one at 15.0 stays. Having no target also falls through to a new draw.
    if (_moveTarget && Vector3::Distance(_moveTarget->GetTargetPosition(), PositionOf(_bot)) >= _minMoveDistance) return;
    GetNewMoveTarget();
}

void BotTarget::GetNewMoveTarget() {
    ITargetProvider* provider = _targetProvider();
    if (!provider || !_bot) return;
    // Holding the old target keeps its storage in use, so a new place cannot get the same address
    // and pass for unchanged.
    TargetRef previous = _moveTarget;
    _moveTarget = provider->GetRandomTarget(_bot->Team(), PositionOf(_bot));
    // Listeners run before the type and position below are copied, so they must ask the target
    // itself.
    if (_moveTarget.get() != previous.get()) OnMoveTargetChanged.Raise();
    if (_moveTarget) {
        _moveTargetType = _moveTarget->GetTargetType();
        _moveTargetPosition = _moveTarget->GetTargetPosition();
    }
}

void BotTarget::ForceUpdateMoveTarget() {
    if (_enableMoveTarget) GetNewMoveTarget();
}

ITargetable* BotTarget::GetFightTarget() {
    ITargetProvider* provider = _targetProvider();
    Weapon::Weapon* gun = _bot ? _bot->Weapon() : nullptr;
    if (!provider || !gun) return nullptr;
    const Weapon::AimProperties& aim = gun->AimProperties();
    CharacterTransform* t = _bot->CTransform();
    Vector3 forward = t && t->Transform() ? t->Transform()->forward() : Vector3::forward;
    return provider->TryGetTarget(PositionOf(_bot), aim.DetectDistance, aim.MinYOffset, aim.MaxYOffset, _bot->Team(),
                                  forward);
}

// Acts only on targets that turned invalid. A fight target is dropped at once, but its replacement
// still waits for the update delay.
void BotTarget::EvaluateTargets() {
    if (_fightTarget && !_fightTarget->CanBeTargetForTeam(_bot->Team())) TryUpdateFightTarget();
    if (_moveTarget && !_moveTarget->CanBeTargetForTeam(_bot->Team())) TryUpdateMoveTarget();
}

void BotTarget::Update() {
    _moveTargetDebug = AsSceneComponent(_moveTarget.get());
    _fightTargetDebug = AsSceneComponent(_fightTarget);
}

// Clears both targets without raising the change events.
void BotTarget::OnDisable() {
    _moveTarget = nullptr;
    _fightTarget = nullptr;
}

// --- BotPreservation

void BotPreservation::Awake() { SetEnabled(false); }

void BotPreservation::OnEnable() {
    engine::Debug::Log("<color=red><b>LIFE PRESERVATION - ON</b></color>", this);
    ICharacterAI* bot = Bot();
    // Bands index the chance list, so it needs at least as many entries. On a bad setup nothing is
    // subscribed, and the error is logged once.
    if (_preservationSteps.empty() || _preservationChances.size() < _preservationSteps.size()) {
        if (!_configError)
            engine::Debug::LogError("BotPreservation: the chance list must match the band list, with one band at least",
                                    this);
        _configError = true;
        return;
    }
    if (!bot) return;
    ::Tolvern::BotTarget* target = bot->BotTarget();
    // Cleared first so that enabling again does not add the listener twice.
    OnPreservationChanged.Clear();
    if (target) OnPreservationChanged.Add(target, &BotTarget::EnableFightTarget);
    if (IHealth* h = bot->Health()) {
        h->OnChanged().Add(this, &BotPreservation::SetHealthPercent);
        _subscribed = true;
    }
}

void BotPreservation::OnDisable() {
    OnPreservationChanged.Clear();
    if (_subscribed)
        if (ICharacterAI* bot = Bot())
            if (IHealth* h = bot->Health()) h->OnChanged().Remove(this, &BotPreservation::SetHealthPercent);
    _subscribed = false;
    engine::Debug::Log("Preservation off", this);
}

// The argument is ignored and the health is read instead. Health raises its event before applying
// the change, so a drain from 100 to 40 is judged at 100.
void BotPreservation::SetHealthPercent(float) {
    ICharacterAI* bot = Bot();
    if (!bot || !bot->Health()) return;
    float percent = bot->Health()->Current01() * 100;
    if (_isPreservating) TryDisablePreservation(percent);
    else TryEnablePreservation(percent);
}

// Steps must descend. With 50, 30, 10, a health of 40 gives 0, 20 gives 1 and 5 gives 2. Both
// bounds are exclusive, so exactly 30, or 0, gives -1.
int BotPreservation::CalculatePreservationIndex(float percent) const {
    const auto& s = _preservationSteps;
    if (s.empty() || percent > s[0]) return -1;
    for (size_t i = 0; i < s.size(); ++i) {
        float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
        if (next < percent && percent < s[i]) return static_cast<int>(i);
    }
    return -1;
}

void BotPreservation::TryEnablePreservation(float percent) {
    if (TargetsCount() < 4) return;
    int i = CalculatePreservationIndex(percent);
    if (i == _preservationIndex) return;
    // The stored index is at least -1, so a greater one is a valid list position.
    if (i > _preservationIndex) {
        float r = engine::Random::Range(0.0f, 100.0f);
        if (_preservationChances[static_cast<size_t>(i)] >= r) SetPreservation(true);
    }
    // Stored even when the roll fails, so each entry into a band gets one roll, not one per health
    // change.
    _preservationIndex = i;
}

void BotPreservation::TryDisablePreservation(float percent) {
    if (TargetsCount() <= 9) {
        SetPreservation(false);
        _preservationIndex = -1;
    }
    int i = CalculatePreservationIndex(percent);
    // A shallower band, or none, ends the flight; a deeper one lets it go on.
    if (i < _preservationIndex) SetPreservation(false);
    _preservationIndex = i;
}

void BotPreservation::SetPreservation(bool enable) {
    if (enable) engine::Debug::Log("Flee?", this);
    _isPreservating = enable;
    // Inverted because the listener switches fighting on: fleeing sends false.
    OnPreservationChanged.Raise(!enable);
}

void BotPreservation::ToDefault() {
    _isPreservating = false;
    _preservationIndex = -1;
    OnPreservationChanged.Raise(true);
}

int BotPreservation::TargetsCount() { return Targets::_().Characters().Count(); }

// --- ImStuck

void ImStuck::Awake() {
    _transform = transform();
    _idler.Reset(_maxIdleTimeSec);
    _oldPos = _transform->position();
}

void ImStuck::Update() {
    Vector3 p = _transform->position();
    Vector3 moved = p - _oldPos;
    _oldPos = p;
    // Compares with the smallest positive float, so any movement whose square is not zero restarts
    // the wait.
    if (moved.sqrMagnitude() >= std::numeric_limits<float>::denorm_min()) {
        _idler.Reset(_maxIdleTimeSec);
        return;
    }
    // A bot that stays still is reported again after each further wait.
    if (_idler.Countdown()) {
        _onStuck.Invoke();
        engine::Debug::Log("ImStuck " + gameObject()->name(), this);
    }
}

// --- PreservationEnabler

void PreservationEnabler::OnCharacterCreated(ICharacter* character) {
    auto* bot = dynamic_cast<Bot*>(character);
    if (!bot) return;
    // BotPreservation disables itself in Awake; this turns it on for a new bot.
    if (auto* p = bot->gameObject()->GetComponentInChildren<BotPreservation>(true)) p->SetEnabled(true);
}

}  // namespace Tolvern
