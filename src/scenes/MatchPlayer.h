#pragma once
// The main scene's player: the character every match puts in slot 0 of the player's team, its
// on-screen input panel on the level canvas and the input binder that hands both to the matches.

namespace engine {
class GameObject;
}

namespace Tolvern {
class CameraFollow;
class InputInit;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// Object paths of the panel's controls (the input script drags and holds them).
inline constexpr const char* kMoveJoystickPath = "Bootstrap/LevelCanvas/Input/MoveJoystick";
inline constexpr const char* kFightJoystickPath = "Bootstrap/LevelCanvas/Input/FightJoystick";
inline constexpr const char* kSwimButtonPath = "Bootstrap/LevelCanvas/Input/SwimButton";

// Builds the player (inactive until a roster sets it up) with a gun holster on the shared gun
// pool, the input panel under `levelCanvas` and the `InputInit` binding them, and hands the
// binder to the team-brawl starter. Call it after the match wiring and before the player's
// match flow, which finds the binder.
InputInit* BuildMatchPlayer(engine::GameObject* levelCanvas, CameraFollow* cameraFollow);

}  // namespace Tolvern::Scenes
