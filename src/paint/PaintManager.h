#pragma once
// The one paint component of a match scene. Its static operations put a team's paint or a swim
// wave on one paintable's textures; the instance switches the four paint components (shape
// painter, wave painter, dead-team effect, territory counter) on and off together. Created
// disabled: paint requested while it is off is dropped without a message.
#include "core/MonoSingleton.h"
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintDeathFX.h"
#include "paint/WavePainter.h"
#include "weapons/WeaponProps.h"

namespace Tolvern {

class ITower;

namespace Paint {
class PaintableRenderer;
}

class PaintManager : public MonoSingleton<PaintManager> {
public:
    using WeaponProps = Weapon::WeaponProps;
    using EngineEventTeamVector3Float = engine::SceneEvent<Team, engine::Vector3, float>;
    using EngineEventTeamVector3Vector3Float = engine::SceneEvent<Team, engine::Vector3, engine::Vector3, float>;

    // --- scene-wired events
    EngineEventTeamVector3Float _onPaintCircle;          // (team, position, radius) of every circle handed on
    EngineEventTeamVector3Vector3Float _onPaintLine;     // (team, start, end, radius) of every line handed on

    // --- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- paint entry points
    // A filled circle of the team on that one paintable: grown on screen, drawn at once off it.
    static void DrawCircle(const WeaponProps& stats, Paint::PaintableRenderer* paintable, engine::Vector3 position,
                           float radius, Team team);
    // A capsule of the team; the start point alone decides between growing and drawing at once.
    static void DrawLine(const WeaponProps& stats, Paint::PaintableRenderer* paintable, engine::Vector3 startPos,
                         engine::Vector3 endPos, float radius, Team team);
    // Queues one swim wave on the paintable's wave texture.
    static void AddWave(Paint::PaintableRenderer* paintable, engine::Vector3 pos, engine::Vector3 previousPos,
                        float radius);

    // The painter the static operations use; copied from PaintColor when the instance is created.
    static Paint::ColorPainter* ColorPainter() { return _colorPainter.Get(); }
    static void ColorPainter(Paint::ColorPainter* painter) { _colorPainter = painter; }

    // --- match wiring
    // Registers a renderer with the wave painter, then with the shape painter.
    void AddPaintable(Paint::PaintableRenderer* paintable);
    // Fits an event that passes a destroyed tower.
    void PaintDeadTeam(ITower* tower);
    // Drops the team from the count, then erases it from the grids and starts its colour ring.
    void PaintDeadTeam(Team team, engine::Vector3 fromPosition);

    Paint::ColorPainter* PaintColor() const { return _paintColor.Get(); }
    void PaintColor(Paint::ColorPainter* painter) { _paintColor = painter; }
    Paint::WavePainter* PaintWave() const { return _paintWave.Get(); }
    void PaintWave(Paint::WavePainter* painter) { _paintWave = painter; }
    PaintDeathFX* PaintDeath() const { return _paintDeath.Get(); }
    void PaintDeath(PaintDeathFX* fx) { _paintDeath = fx; }
    PaintCalculate* PaintCalculator() const { return _paintCalculator.Get(); }
    void PaintCalculator(PaintCalculate* counter) { _paintCalculator = counter; }

private:
    // The enabled instance, or null when paint is switched off (or no manager exists).
    static PaintManager* Active();
    void SwitchComponents(bool enable);

    engine::Handle<Paint::ColorPainter> _paintColor;
    engine::Handle<Paint::WavePainter> _paintWave;
    engine::Handle<PaintDeathFX> _paintDeath;
    engine::Handle<PaintCalculate> _paintCalculator;

    static inline engine::Handle<Paint::ColorPainter> _colorPainter;
};

}  // namespace Tolvern
