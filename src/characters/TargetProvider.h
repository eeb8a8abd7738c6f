#pragma once
// The static slot of the current mode's target provider, the shared line-of-sight test and
// draws, the chance tables and the place target.
#include <memory>
#include <vector>

#include "characters/ITargetProvider.h"
#include "characters/ITargetable.h"
#include "engine/collections/BlockPool.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class MovePoint;

// A place on the navigation mesh to walk to.
class TargetPlatformPoint : public ITargetable {
public:
    explicit TargetPlatformPoint(engine::Vector3 position, TargetType type = TargetType::RandomP)
        : _targetType(type), _position(position) {}
    void InitTarget(TargetType type) { _targetType = type; }

    ::Tolvern::Team Team() override { return ::Tolvern::Team::Neutral; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return _targetType; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override { return _position; }

private:
    TargetType _targetType;
    engine::Vector3 _position;
};

// Entry i: _chances[i] of the hundred draws go to kind _targets[i].
struct TargetChance {
    std::vector<TargetType> _targets;
    std::vector<int> _chances;
    std::vector<TargetType> CalcIndices() const;
};

// The scene's chance tables of team brawl and royal battle, built when it is created.
class MainTargetChance : public engine::Behaviour {
public:
    TargetChance TBChance;
    TargetChance BRChance;

    void Awake() override;

    // One draw in [0, 100); false when the table has no entry there (a table short of 100).
    static bool GetRandomTargetTypeTB(TargetType* type);
    static bool GetRandomTargetTypeBR(TargetType* type);
    static void SetTables(std::vector<TargetType> tb, std::vector<TargetType> br);
    static void ResetStatics() { SetTables({}, {}); }

private:
    static inline std::vector<TargetType> _indicesTB;
    static inline std::vector<TargetType> _indicesBR;
};

class TargetProvider {
public:
    // Draws a provider makes for one move target before it gives up (see GetRandomTarget).
    static constexpr int kMaxDraws = 16;

    // The provider of the current mode; team brawl's until a mode starter sets another.
    static ITargetProvider* Current();
    static void SetCurrent(std::unique_ptr<ITargetProvider> provider);

    // Line of sight between the two points raised 2 units, against "DetectBlock" only.
    // `distance` is not used.
    static bool IsReached(engine::Vector3 pos1, engine::Vector3 pos2, float distance);
    // A random entry of the kind's registry, or a place from a random move point; none when the
    // registry is empty or the place does not sample. Other kinds throw "Invalit Target Type!".
    static TargetRef GetTarget(TargetType type);
    // The nearest navigation point within the move point's radius, or none.
    static TargetRef GetRandomPointTarget(MovePoint* point);
    // The last resort of a provider that found nothing: a place at the asker's position.
    static TargetRef FallbackTarget(engine::Vector3 ownPosition);
    // The mask of the "DetectBlock" layer (0 when the layer table has none).
    static int HitLayer();
    // Back to no provider (the next Current() makes team brawl's) and empty chance tables; the
    // game's reset calls it.
    static void ResetStatics();
    // Non-owning reference to a registry entry.
    static TargetRef Ref(ITargetable* target) { return TargetRef(std::shared_ptr<void>(), target); }

private:
    // A place to walk to, in recycled storage: bots draw a new one every time they arrive.
    static TargetRef MakePlace(engine::Vector3 position);
    static inline std::unique_ptr<ITargetProvider> _current;
    static inline std::shared_ptr<engine::BlockPool> _places;
};

// Scene event carrying a provider, for scene wiring.
using EngineEventTargetProvider = engine::SceneEvent<ITargetProvider*>;

}  // namespace Tolvern
