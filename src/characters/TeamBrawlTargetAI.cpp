/*
 * Picks targets by walking the lists in Targets and returning the first entry that passes the
 * tests, which need not be the nearest. TryGetTarget asks for characters, then towers, then
 * turrets; the turret query reuses the character scan and adds a facing test. GetRandomTarget
 * prefers a priority tower and falls back on random draws. The player's team, the push team and
 * the tower switch are set from outside and steer these choices.
 */
#include "characters/TeamBrawlTargetAI.h"

#include "characters/ITargetable.h"
#include "characters/TargetProvider.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "match/Targets.h"

namespace Tolvern {

using engine::Vector3;

namespace {
Vector3 UnitDirection(Vector3 from, Vector3 to) { return (to - from).normalized(); }
}  // namespace

ITargetable* TeamBrawlTargetAI::EnemyInSight(Vector3 p, float perception, float minY, float maxY, Team team) const {
    const auto& characters = _targets.Characters();
    for (int i = 0; i < characters.Count(); ++i) {
        ITargetable* c = characters[i];
        if (!c->CanBeTargetForTeam(team) || c->Team() == team) continue;
        Vector3 at = c->GetTargetPosition();
        float dy = at.y - p.y;
        // Both bounds are exclusive: with the turret query's -7 and 7, a character exactly 7
        // higher is passed over.
        if (!(dy > minY && dy < maxY)) continue;
        if (!(Vector3::Distance(p, at) < perception)) continue;
        // Asked last, so IsReached runs only for characters already inside the height band and the
        // perception distance.
        if (TargetProvider::IsReached(p, at, perception)) return c;
    }
    return nullptr;
}

ITargetable* TeamBrawlTargetAI::TryGetTarget(Vector3 p, float perception, float minY, float maxY, Team team,
                                             Vector3 forward) {
    if (ITargetable* enemy = EnemyInSight(p, perception, minY, maxY, team)) return enemy;
    // While _canHitTower is false, only the player's team gets towers from this query.
    if (_canHitTower || team == _playerTeam) {
        const auto& towers = _targets.Towers();
        for (int i = 0; i < towers.Count(); ++i) {
            ITargetable* t = towers[i];
            if (!t->CanBeTargetForTeam(team)) continue;
            Vector3 at = t->GetTargetPosition();
            // For a unit forward, a dot above -0.3 admits towers up to about 107 degrees off, so
            // slightly behind as well. The range is a fixed 15, whatever the perception.
            if (Vector3::Dot(UnitDirection(p, at), forward) > -0.3f && Vector3::Distance(p, at) < 15) return t;
        }
    }
    const auto& turrets = _targets.Turrets();
    for (int i = 0; i < turrets.Count(); ++i) {
        ITargetable* t = turrets[i];
        if (!t->CanBeTargetForTeam(team)) continue;
        Vector3 at = t->GetTargetPosition();
        float dy = at.y - p.y;
        // Turrets have their own height band, between 2 and 3 above the hunter; minY and maxY
        // apply to characters alone.
        if (!(dy > 2 && dy < 3)) continue;
        if (Vector3::Dot(UnitDirection(p, at), forward) > 0 && Vector3::Distance(p, at) < 15) return t;
    }
    return nullptr;
}

ITargetable* TeamBrawlTargetAI::TryGetCharacterTargetForTurret(Vector3 turretPosition, float distance, Team team,
                                                               Vector3 forward, float detectDot) {
    ITargetable* c = EnemyInSight(turretPosition, distance, -7, 7, team);
    if (!c) return nullptr;
    Vector3 to = c->GetTargetPosition() - turretPosition;
    // Height is dropped so that the angle is judged on the ground plane. With a level unit forward
    // and a detectDot of 0.5, the character must be within 60 degrees.
    Vector3 flatTo = Vector3(to.x, 0, to.z).normalized();
    Vector3 flatForward(forward.x, 0, forward.z);
    return Vector3::Dot(flatForward, flatTo) > detectDot ? c : nullptr;
}

ITargetable* TeamBrawlTargetAI::PriorityTarget(Team ownTeam) const {
    const auto& towers = _targets.Towers();
    // The player's side follows the tower the player pushes, while there is one.
    if (ownTeam == _playerTeam && _playerPushTeam != Team::Neutral)
        for (int i = 0; i < towers.Count(); ++i)
            if (towers[i]->Team() == _playerPushTeam) return towers[i];
    // The first tower of the own team decides: if it is not a priority target the result is null
    // and the caller goes on to draw.
    for (int i = 0; i < towers.Count(); ++i)
        if (towers[i]->Team() == ownTeam) return towers[i]->IsPriorityTarget() ? towers[i] : nullptr;
    return nullptr;
}

TargetRef TeamBrawlTargetAI::GetRandomTarget(Team ownTeam, Vector3 ownPosition) {
    if (ITargetable* priority = PriorityTarget(ownTeam)) return TargetProvider::Ref(priority);
    for (int draw = 0; draw < TargetProvider::kMaxDraws; ++draw) {
        TargetType kind;
        if (!MainTargetChance::GetRandomTargetTypeTB(&kind)) {
            engine::Debug::Log("target == null");
            continue;
        }
        // A drawn tower that may not be hit becomes a random place, so the draw is not wasted.
        if (kind == TargetType::Tower && !_canHitTower) kind = TargetType::RandomP;
        // An empty ref counts as false and uses up one draw, just as a failed kind does.
        if (TargetRef target = TargetProvider::GetTarget(kind)) return target;
        engine::Debug::Log("target == null");
    }
    engine::Debug::LogError(engine::Format("No move target after {0} draws, staying at {1}", TargetProvider::kMaxDraws,
                                           ownPosition.ToString()));
    return TargetProvider::FallbackTarget(ownPosition);
}

}  // namespace Tolvern
