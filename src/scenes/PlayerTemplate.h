#pragma once
// The player's template on top of the shared character parts: the physics capsule, mover,
// opponent detector, state machine, target selector, run blend, and the swimmer child with its
// ground detector, under-swim capsule and healer, wired the way the main scene's player is.
// The values the player is tuned with are here too.
#include <functional>

#include "scenes/CharacterTemplate.h"

namespace engine {
class CharacterController;
}

namespace Tolvern {
class GroundDetector;
class Healer;
class ISwimSplashes;
class Player;
class PlayerMover;
class PlayerStateMachine;
class PlayerSwimmer;
class SwimUnder;
class TargetDetector;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// The player's tuning (template data).
struct PlayerValues {
    float moveSpeed = 10;         // units per second
    float rotateSpeed = 10;       // turn blend per second
    float targetDetectRate = 0.2f;
    float swimSpeed = 20;         // units per second
    float healAmount = 50;        // fills per second while swimming
};

struct PlayerTemplateOptions {
    CharacterTemplateOptions character;
    PlayerValues values;
    // The splash pool the swimmer plays into (none: no splashes).
    ISwimSplashes* splashes = nullptr;
};

struct PlayerTemplateParts {
    CharacterTemplateParts character;
    engine::CharacterController* controller = nullptr;
    PlayerMover* mover = nullptr;
    TargetDetector* detector = nullptr;
    PlayerStateMachine* stateMachine = nullptr;
    PlayerSwimmer* swimmer = nullptr;
    GroundDetector* ground = nullptr;
    SwimUnder* under = nullptr;
    Healer* healer = nullptr;
};

// Builds the player's parts on `root` (which already carries `player`); call it inside a
// template builder so every part exists before the first Awake.
PlayerTemplateParts BuildPlayerParts(engine::GameObject* root, Player* player,
                                     const PlayerTemplateOptions& options = {});

}  // namespace Tolvern::Scenes
