#pragma once
// A pooled, team-coloured splash effect: placed, coloured, played, and announcing when it is
// done so its pool can take it back.
#include "core/Colors/TeamColors.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class BaseSplash : public engine::Behaviour {
public:
    engine::Event<BaseSplash*> OnParticleDone;

    virtual void SetPosition(engine::Vector3 position) {}
    virtual void SetColor(Team team) {}
    virtual void SetColor(const Pour& colors) {}
    virtual void Play() {}

    // Announces the end of the splash.
    void Disable() { OnParticleDone.Raise(this); }
};

}  // namespace Tolvern
