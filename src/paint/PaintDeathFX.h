#pragma once
// The dead-team effect: an eliminated team's paint leaves every platform's grid at once, and a
// ring spreads from its fallen tower over the platforms, after which the team's colour slot
// shows the death colour. Created disabled; the paint manager switches it with the other paint
// components, and switching it off drops the running rings.
#include <vector>

#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class PaintDeathFX : public engine::Behaviour {
public:
    struct DeadTeamToPaint {
        float Distance = 0;  // current ring radius
        int Team = 0;        // the team's colour slot in the palette, not the team
        engine::Vector3 Position;
    };

    // --- scene values
    float _deathPaintSpeed = 100.0f;   // ring growth, units per second
    float _deathPaintDistance = 0.0f;  // final ring radius

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void PaintDeadTeam(Team team, engine::Vector3 fromPosition);

    const std::vector<DeadTeamToPaint>& DeadTeams() const { return _deadTeamsToPaint; }

private:
    std::vector<DeadTeamToPaint> _deadTeamsToPaint;
};

}  // namespace Tolvern
