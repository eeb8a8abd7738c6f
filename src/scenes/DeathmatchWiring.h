#pragma once
// The main scene's wiring of the player's match flow and of deathmatch, made after the match
// objects of the scene (roster, observers, respawner, timer, match end, starters) exist; each
// looks them up in the scene being built.

namespace engine {
class GameObject;
}

namespace Tolvern::Scenes {

// PlayerExtension with its respawn screen and combo on the level canvas, bound to the roster's
// deaths, removals and team removals, the player's kills, the towers' blow-ups and the
// settings' name and flag changes; its respawn request goes to the respawner.
void BuildPlayerMatchFlow(engine::GameObject* levelCanvas);

// The deathmatch starter's references and level, its score keeper (on the starter, so it plays
// only while a deathmatch runs and starts each one from no scores) and the score panel on the
// level canvas, shown from the start of a deathmatch to its end.
void BuildDeathmatch(engine::GameObject* levelCanvas);

}  // namespace Tolvern::Scenes
