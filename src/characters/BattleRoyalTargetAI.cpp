/*
 * Picks a character's attack targets and walking goals from the shared Targets lists. Sight
 * queries scan characters first and turn to loot boxes only when no character fits; walking goals
 * are drawn by chance from places, characters and boxes. GetRandomTarget and RandomPlace spend
 * from one shared draw counter, so their nested loops end under a single limit, after which the
 * asker gets a fallback at its own position.
 */
#include "characters/BattleRoyalTargetAI.h"

#include "characters/ITargetable.h"
#include "characters/TargetProvider.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "match/MovePoint.h"
#include "match/Targets.h"

namespace Tolvern {

using engine::Vector3;

void BattleRoyalTargetAI::SetPlayerPushTeam(Team) { throw engine::NotImplementedException(); }

// Keeps the closest character that passes all the tests; the height offset must lie strictly
// between minY and maxY. With perception 20 and candidates at 12 and 8, the one at 8 wins, and on
// equal distances the earlier in the list stays.
ITargetable* BattleRoyalTargetAI::TryGetTarget(Vector3 p, float perception, float minY, float maxY, Team team,
                                               Vector3 forward) {
    ITargetable* best = nullptr;
    float bestDistance = 0;
    const auto& characters = _targets.Characters();
    for (int i = 0; i < characters.Count(); ++i) {
        ITargetable* c = characters[i];
        if (!c->CanBeTargetForTeam(team) || c->Team() == team) continue;
        Vector3 at = c->GetTargetPosition();
        float d = Vector3::Distance(p, at);
        if (!(d < perception)) continue;
        float dy = at.y - p.y;
        if (!(dy > minY && dy < maxY)) continue;
        if (!TargetProvider::IsReached(p, at, perception)) continue;
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (!best) {
        const auto& boxes = _targets.LootBoxes();
        for (int i = 0; i < boxes.Count(); ++i) {
            ITargetable* b = boxes[i];
            if (!b->CanBeTargetForTeam(team)) continue;
            Vector3 at = b->GetTargetPosition();
            // For a unit forward, -0.3 is about 107 degrees off it, so a box slightly behind still
            // counts. The reach of 15 is fixed and ignores perception, and the first match in list
            // order wins, not the nearest.
            if (Vector3::Dot((at - p).normalized(), forward) > -0.3f && Vector3::Distance(p, at) < 15 &&
                TargetProvider::IsReached(p, at, 15)) {
                best = b;
                break;
            }
        }
    }
    // Stored even when null, so a search that finds nothing also clears CurrentTarget().
    _currentTarget = best;
    return best;
}

// Returns the first match in list order, not the nearest, and leaves the current target alone.
ITargetable* BattleRoyalTargetAI::TryGetCharacterTargetToken(Vector3 position, float distance) {
    const auto& characters = _targets.Characters();
    for (int i = 0; i < characters.Count(); ++i) {
        ITargetable* c = characters[i];
        if (!c->CanBeTargetForTeam(Team::Neutral)) continue;
        Vector3 at = c->GetTargetPosition();
        if (Vector3::Distance(position, at) < distance && TargetProvider::IsReached(position, at, distance)) return c;
    }
    return nullptr;
}

// A random move point sampled on the navigation mesh; a point that does not sample costs a
// draw and another point is drawn.
TargetRef BattleRoyalTargetAI::RandomPlace(int& draws) const {
    const auto& points = _targets.MovePoints();
    while (draws < TargetProvider::kMaxDraws) {
        // An empty list returns without spending a draw; GetRandomTarget then spends one itself,
        // so its loop still ends.
        if (points.Count() == 0) return nullptr;
        if (TargetRef place = TargetProvider::GetRandomPointTarget(points.GetRandomElement())) return place;
        ++draws;
    }
    return nullptr;
}

TargetRef BattleRoyalTargetAI::GetRandomTarget(Team, Vector3 ownPosition) {
    int draws = 0;
    while (draws < TargetProvider::kMaxDraws) {
        TargetType kind;
        // The kind is read only after a successful draw; a failed one just costs an attempt.
        bool drawn = MainTargetChance::GetRandomTargetTypeBR(&kind);
        TargetRef target;
        if (drawn) {
            switch (kind) {
                case TargetType::RandomP:
                    target = RandomPlace(draws);
                    break;
                case TargetType::Enemy:
                    if (_targets.Characters().Count()) target = TargetProvider::Ref(_targets.Characters().GetRandomElement());
                    break;
                case TargetType::RBLootBox: {
                    const auto& boxes = _targets.LootBoxes();
                    // No boxes at all costs a draw, while boxes that exist but cannot be targeted
                    // lead to a random place.
                    if (boxes.Count() == 0) break;
                    ITargetable* nearest = nullptr;
                    if (boxes.Count() == 1) {
                        if (boxes[0]->CanBeTargetForTeam(Team::Neutral)) nearest = boxes[0];
                    } else {
                        float best = 0;
                        for (int i = 0; i < boxes.Count(); ++i) {
                            if (!boxes[i]->CanBeTargetForTeam(Team::Neutral)) continue;
                            // Squared distances order the boxes just as well: offsets (3, 0, 4)
                            // and (6, 0, 8) give 25 and 100.
                            float d = (boxes[i]->GetTargetPosition() - ownPosition).sqrMagnitude();
                            if (!nearest || d < best) {
                                nearest = boxes[i];
                                best = d;
                            }
                        }
                    }
                    target = nearest ? TargetProvider::Ref(nearest) : RandomPlace(draws);
                    break;
                }
                default:
                    throw engine::Exception("Invalit Target Type!");
            }
        }
        if (target) return target;
        // If RandomPlace has already used up the limit, this steps one past it, which is why the
        // loop tests with < and not equality.
        ++draws;
    }
    engine::Debug::LogError(engine::Format("No move target after {0} draws, staying at {1}", TargetProvider::kMaxDraws,
                                           ownPosition.ToString()));
    return TargetProvider::FallbackTarget(ownPosition);
}

}  // namespace Tolvern
