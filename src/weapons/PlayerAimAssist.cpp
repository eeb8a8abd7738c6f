/*
 * Scans three registered lists in a fixed order, characters, towers, then turrets, and turns to a
 * list only when the ones before it gave nothing. A candidate must accept the shooter's team, lie
 * strictly within the range and pass the view test; height and sight checks depend on the list.
 * The result is null when no list yields a target.
 */
#include "weapons/PlayerAimAssist.h"

#include "characters/ITargetable.h"
#include "characters/TargetProvider.h"
#include "match/Targets.h"

namespace Tolvern::Weapon {

namespace {
engine::Vector3 UnitTo(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 d = to - from;
    const float m = d.magnitude();
    // Points closer than 0.00001 give the zero vector instead of a division by nearly zero; its
    // dot product is 0, so InView accepts them.
    return m > 0.00001f ? d / m : engine::Vector3::zero;
}
bool InView(engine::Vector3 from, engine::Vector3 to, engine::Vector3 forward) {
    // Needs a unit-length forward: with length 2, a target 120 degrees off gives 2 * -0.5 = -1 and
    // is refused.
    return engine::Vector3::Dot(UnitTo(from, to), forward) > PlayerAimAssist::_autoShootDot;
}
}  // namespace

ITargetable* PlayerAimAssist::TryGetTargetForAutoShoot(::Tolvern::Team team, engine::Vector3 hunterPosition,
                                                       engine::Vector3 hunterForward, float maxDistance,
                                                       float minYOffset, float maxYOffset) {
    Targets& targets = Targets::_();
    ITargetable* best = nullptr;
    float bestDistance = maxDistance;
    for (ITargetable* t : targets.Characters().Items()) {
        if (!t || !t->CanBeTargetForTeam(team) || t->Team() == team) continue;
        const engine::Vector3 p = t->GetTargetPosition();
        const float dy = p.y - hunterPosition.y, d = (p - hunterPosition).magnitude();
        if (!(minYOffset < dy && dy < maxYOffset) || !InView(hunterPosition, p, hunterForward)) continue;
        // The sight test runs last, only for a candidate that would win, and a blocked one leaves
        // bestDistance alone.
        if (d < maxDistance && d < bestDistance && TargetProvider::IsReached(hunterPosition, p, maxDistance)) {
            best = t;
            bestDistance = d;
        }
    }
    if (best) return best;
    for (ITargetable* t : targets.Towers().Items()) {
        if (!t || !t->CanBeTargetForTeam(team)) continue;
        const engine::Vector3 p = t->GetTargetPosition();
        // No distance is kept, so a later match overwrites an earlier one. With range 10, (9, 0,
        // 3) passes as 90 < 100.
        if (InView(hunterPosition, p, hunterForward) && (p - hunterPosition).sqrMagnitude() < maxDistance * maxDistance)
            best = t;
    }
    if (best) return best;
    bestDistance = maxDistance;
    for (int i = 0; i < targets.Turrets().Count(); ++i) {
        ITargetable* t = targets.Turrets()[i];
        if (!t || !t->CanBeTargetForTeam(team)) continue;
        const engine::Vector3 p = t->GetTargetPosition();
        const float dy = p.y - hunterPosition.y, d = (p - hunterPosition).magnitude();
        if (2 < dy && dy < 3 && InView(hunterPosition, p, hunterForward) && d < maxDistance && d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Tolvern::Weapon
