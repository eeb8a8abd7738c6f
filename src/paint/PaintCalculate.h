#pragma once
// The territory counter of a match: every period it counts the grid cells of the first four
// teams on all platforms, drops the teams that no longer count, and raises the shares. It also
// registers the level's paintables with the painters (with their team colours) and clears the
// grids when it is switched off. Created disabled; the paint manager switches it with the other
// paint components.
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/Async/Countdowner.h"
#include "core/Team.h"
#include "engine/events/Event.h"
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
    float _calculateFrequency = 1.0f;       // counting period, seconds
    bool _canPlayerLose = true;             // false: the player's team always shows the largest share

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Counts now: cells per team, eliminated teams zeroed, shares raised when any paint counts.
    void CalculatePaint();
    // The largest share moves to index 0 (a later index wins a tie).
    static void SortPaintHack(std::array<float, maxTeams>& shares);
    void EnableWinHack(bool enable) { _canPlayerLose = !enable; }

    // The shares of the last count; raised after each count that found paint.
    engine::Event<std::array<float, maxTeams>> OnPaintCalculated;
    const std::array<int, maxTeams>& PaintAmount() const { return _paintAmount; }
    const std::array<float, maxTeams>& PercentPaintAmount() const { return _percentPaintAmount; }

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

    std::array<int, maxTeams> _paintAmount{};
    std::array<float, maxTeams> _percentPaintAmount{};
    Common::Countdowner _calculatePaint{0};
    engine::Color _customPaintablesColor = engine::Color::white;
    std::unique_ptr<IMask> _aliveTeams;
    std::unordered_set<PaintableObject*> _currentPantables;
};

}  // namespace Tolvern
