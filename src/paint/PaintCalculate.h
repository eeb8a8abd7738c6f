#pragma once
// The territory counter of a match. This holds its match wiring: the registration of the
// level's paintables with the painters (with their team colours), the mask of teams that still
// count, and the clearing of the grids when it is switched off. Created disabled; the paint
// manager switches it with the other paint components.
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/Team.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class PaintableObject;
class PaintManager;
class PlayerPoint;

namespace Paint {
class PaintableRenderer;
}

class PaintCalculate : public engine::Behaviour {
public:
    // Which teams still count, by team index.
    class IMask {
    public:
        virtual ~IMask() = default;
        virtual void Unset(int index) = 0;
        virtual void Zero() = 0;
        virtual int GetIndex(int index) const = 0;
    };
    // One bit per team (team mod 32), set for the team of every spawn point.
    class AliveTeams : public IMask {
    public:
        explicit AliveTeams(const std::vector<PlayerPoint*>& points);
        void Unset(int index) override { _aliveTeams &= ~Bit(index); }
        void Zero() override { _aliveTeams = 0; }
        int GetIndex(int index) const override { return (_aliveTeams & Bit(index)) != 0 ? 1 : 0; }

    private:
        static unsigned Bit(int index) { return 1u << (static_cast<unsigned>(index) & 31u); }
        unsigned _aliveTeams = 0;
    };

    static constexpr int maxTeams = 4;

    // --- scene values
    PaintManager* _paintManager = nullptr;  // receives the registered renderers

    void Awake() override;
    void OnDisable() override;

    void SetTeams(const std::vector<PlayerPoint*>& teamPonits);
    // The level's border colour, given to every paintable registered after it.
    void SetPaintablesCustomColor(engine::Color color) { _customPaintablesColor = color; }
    // Once per paintable and match: team colours on its renderer, then the renderer goes to the
    // painters. A paintable already registered is left alone.
    void AddPaintale(PaintableObject* paintable);
    void PaintDeadTeam(Team team);
    // Every cached platform's grid emptied and its colours and tint set again.
    void ClearPlatforms();
    void SetColorsToPaintable(Paint::PaintableRenderer* paintable);

    const IMask* AliveTeamsMask() const { return _aliveTeams.get(); }
    bool IsRegistered(PaintableObject* paintable) const { return _currentPantables.count(paintable) != 0; }

private:
    void DisablePaintables();

    engine::Color _customPaintablesColor = engine::Color::white;
    std::unique_ptr<IMask> _aliveTeams;
    std::unordered_set<PaintableObject*> _currentPantables;
};

}  // namespace Tolvern
