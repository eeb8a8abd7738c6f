#pragma once
// The tutorial's bots: passive and sturdier than in a match; their deaths drive the stages.
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class CharactersController;
class ICharacter;

class TutorialBots : public engine::Behaviour {
public:
    static constexpr float kBotHealth = 200;
    static constexpr float kFightDelay = 2;

    // --- scene values
    CharactersController* _charactersController = nullptr;

    // For each character the roster creates; bots only.
    void SetupBots(ICharacter* character);
    // After a while the last bot of the roster starts fighting from where it stands.
    engine::Task<> ConfigBots();

private:
    void OnBotDead(ICharacter* victim);
};


}  // namespace Tolvern
