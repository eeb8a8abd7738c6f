/*
 * Routes paint requests to the painters and ties the four paint components to one on/off state.
 * Static calls first look for an enabled instance and return quietly without one. Shapes then go
 * to the static painter and waves to the instance's own wave painter. A shape's event is raised
 * only after the painter has taken it, so listeners hear nothing of dropped paint.
 */
#include "paint/PaintManager.h"

#include "core/Colors/ColorHolder.h"
#include "engine/core/Exceptions.h"
#include "match/ITower.h"
#include "paint/CircleShape.h"
#include "paint/LineShape.h"

namespace Tolvern {

void PaintManager::Awake() {
    MonoSingleton<PaintManager>::Awake();
    // The static shape calls use this copy, so replacing the instance's painter later does not
    // change where they draw.
    _colorPainter = _paintColor;
    SetEnabled(false);  // until a match starts
}

void PaintManager::OnEnable() { SwitchComponents(true); }
void PaintManager::OnDisable() { SwitchComponents(false); }

// Switching the components off is what clears a level's paint state, so both directions keep
// one fixed order.
void PaintManager::SwitchComponents(bool enable) {
    // A handle with no component is skipped, so the remaining ones are still switched.
    if (auto* c = _paintColor.Get()) c->SetEnabled(enable);
    if (auto* w = _paintWave.Get()) w->SetEnabled(enable);
    if (auto* d = _paintDeath.Get()) d->SetEnabled(enable);
    if (auto* p = _paintCalculator.Get()) p->SetEnabled(enable);
}

PaintManager* PaintManager::Active() {
    PaintManager* manager = Instance();
    return manager && manager->enabled() ? manager : nullptr;
}

namespace {

// Royal battle paints the colour itself; the team modes paint the slot's mask code, which the
// surface shader maps to the team colours.
engine::Color ShapeColor(const Paint::ColorPainter& painter, Team team) {
    const TeamColors& colors = ColorHolder::RandomizedTeam(team, false);
    return painter.IsRGB() ? colors.Paint : colors.PaintMask;
}

// A missing painter throws here instead of dropping the paint. Callers check for an enabled
// manager first, so paint requested while switched off never gets this far.
Paint::ColorPainter& StaticPainter() {
    Paint::ColorPainter* painter = PaintManager::ColorPainter();
    if (!painter) throw engine::NullReferenceException();
    return *painter;
}

}  // namespace

void PaintManager::DrawCircle(const WeaponProps& stats, Paint::PaintableRenderer* paintable,
                              engine::Vector3 position, float radius, Team team) {
    PaintManager* manager = Active();
    if (!manager) return;
    Paint::ColorPainter& painter = StaticPainter();
    Paint::CircleShape shape(position, radius, ShapeColor(painter, team), stats.Hardness);
    // The position is passed beside the shape because it decides between growing and drawing at
    // once; a line passes its start point for this.
    painter.Circles().TryAnimateShapeOrInstant(paintable, position, shape, stats.Delay, stats.SmoothProperties);
    manager->_onPaintCircle.Invoke(team, position, radius);
}

void PaintManager::DrawLine(const WeaponProps& stats, Paint::PaintableRenderer* paintable,
                            engine::Vector3 startPos, engine::Vector3 endPos, float radius, Team team) {
    PaintManager* manager = Active();
    if (!manager) return;
    Paint::ColorPainter& painter = StaticPainter();
    Paint::LineShape shape(startPos, endPos, radius, ShapeColor(painter, team), 0, stats.Hardness);
    painter.Lines().TryAnimateShapeOrInstant(paintable, startPos, shape, stats.Delay, stats.SmoothProperties);
    manager->_onPaintLine.Invoke(team, startPos, endPos, radius);
}

void PaintManager::AddWave(Paint::PaintableRenderer* paintable, engine::Vector3 pos, engine::Vector3 previousPos,
                           float radius) {
    PaintManager* manager = Active();
    if (!manager) return;
    manager->_paintWave->AddWawe(paintable, pos, previousPos, radius);
}

void PaintManager::AddPaintable(Paint::PaintableRenderer* paintable) {
    _paintWave->AddPaintable(paintable);
    _paintColor->AddPaintable(paintable);
}

// Team and position are read right away and passed on by value, so no later step needs the tower.
void PaintManager::PaintDeadTeam(ITower* tower) { PaintDeadTeam(tower->Team(), tower->Position()); }

void PaintManager::PaintDeadTeam(Team team, engine::Vector3 fromPosition) {
    // Both steps are needed: the counter stops counting the team, and the effect clears the cells
    // it already has.
    _paintCalculator->PaintDeadTeam(team);
    _paintDeath->PaintDeadTeam(team, fromPosition);
}

}  // namespace Tolvern
