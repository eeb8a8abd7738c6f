/*
 * Supplies bots with targets: it holds the current mode's provider, draws target kinds from chance
 * tables and turns a kind into a registry entry or a place on the navigation mesh. Draws and
 * lookups can come back empty, and the caller then has to draw again or use the fallback place.
 * Provider, tables and place pool are static, so they last until they are replaced or reset.
 */
#include "characters/TargetProvider.h"

#include "characters/TeamBrawlTargetAI.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "match/MovePoint.h"
#include "match/Targets.h"

namespace Tolvern {

std::vector<TargetType> TargetChance::CalcIndices() const {
    std::vector<TargetType> out;
    // Stops at the shorter of the two lists, and a chance of 0 or less adds nothing.
    for (size_t i = 0; i < _targets.size() && i < _chances.size(); ++i)
        for (int k = 0; k < _chances[i]; ++k) out.push_back(_targets[i]);
    return out;
}

void MainTargetChance::Awake() { SetTables(TBChance.CalcIndices(), BRChance.CalcIndices()); }

void MainTargetChance::SetTables(std::vector<TargetType> tb, std::vector<TargetType> br) {
    _indicesTB = std::move(tb);
    _indicesBR = std::move(br);
}

namespace {
bool Draw(const std::vector<TargetType>& table, TargetType* type) {
    int k = engine::Random::Range(0, 100);
    // With 40 entries the draws 40 to 99 fail and leave *type untouched; entries past the
    // hundredth are never drawn.
    if (k >= static_cast<int>(table.size())) return false;
    *type = table[static_cast<size_t>(k)];
    return true;
}
}  // namespace

bool MainTargetChance::GetRandomTargetTypeTB(TargetType* type) { return Draw(_indicesTB, type); }
bool MainTargetChance::GetRandomTargetTypeBR(TargetType* type) { return Draw(_indicesBR, type); }

ITargetProvider* TargetProvider::Current() {
    // Built only when the slot is empty, so setting a null provider brings team brawl's back at
    // the next call.
    if (!_current) _current = std::make_unique<TeamBrawlTargetAI>(Targets::_());
    return _current.get();
}

void TargetProvider::ResetStatics() {
    _current.reset();
    _places.reset();  // places still held keep the old pool until they go
    MainTargetChance::ResetStatics();
}

void TargetProvider::SetCurrent(std::unique_ptr<ITargetProvider> provider) { _current = std::move(provider); }

int TargetProvider::HitLayer() { return engine::LayerMask::GetMask({"DetectBlock"}); }

bool TargetProvider::IsReached(engine::Vector3 pos1, engine::Vector3 pos2, float) {
    engine::Vector3 a = pos1 + engine::Vector3::up * 2.0f;
    engine::Vector3 b = pos2 + engine::Vector3::up * 2.0f;
    engine::Vector3 d = b - a;
    // The ray ends at the second point, so a block behind it does not count.
    return !engine::Physics::Raycast(a, d, nullptr, d.magnitude(), HitLayer());
}

TargetRef TargetProvider::GetTarget(TargetType type) {
    Targets& t = Targets::_();
    switch (type) {
        case TargetType::Tower:
            return t.Towers().Count() ? Ref(t.Towers().GetRandomElement()) : nullptr;
        case TargetType::Turret:
            return t.Turrets().Count() ? Ref(t.Turrets().GetRandomElement()) : nullptr;
        // An enemy draw becomes a walk to a random move point, not a registry entry.
        case TargetType::RandomP:
        case TargetType::Enemy:
            return t.MovePoints().Count() ? GetRandomPointTarget(t.MovePoints().GetRandomElement()) : nullptr;
        default:
            throw engine::Exception("Invalit Target Type!");
    }
}

TargetRef TargetProvider::GetRandomPointTarget(MovePoint* point) {
    if (!point) return nullptr;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(point->Position(), &hit, point->Radius(), engine::NavMesh::AllAreas))
        return nullptr;
    return MakePlace(hit.position);
}

TargetRef TargetProvider::FallbackTarget(engine::Vector3 ownPosition) { return MakePlace(ownPosition); }

TargetRef TargetProvider::MakePlace(engine::Vector3 position) {
    if (!_places) _places = std::make_shared<engine::BlockPool>();
    // allocate_shared puts the place and its reference count into a single allocation from the
    // pool.
    return std::allocate_shared<TargetPlatformPoint>(engine::PoolAllocator<TargetPlatformPoint>(_places), position);
}

}  // namespace Tolvern
