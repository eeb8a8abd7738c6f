#pragma once
// The player of the main scene's matches: the player character (from the player template, its
// gun from the shared gun pool where the game's weapon content exists), the on-screen input
// panel on the level canvas, the input binder that hands both to the match, and the fight
// joystick's drags bound to the weapon input.

namespace engine {
class GameObject;
}

namespace Tolvern {
class CameraFollow;
class GameModeLoader;
class InputInit;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// Builds "MatchInput" (the input binder and the player, off until a match places it) and
// "PlayerInput" under the level canvas: "Move" over the left half of the screen, "Aim" over the
// right half, "Swim" at the bottom right. The team-brawl starter enables the player's input when
// play begins.
InputInit* BuildMatchPlayer(engine::GameObject* levelCanvas, CameraFollow* follow, GameModeLoader* modes);

}  // namespace Tolvern::Scenes
