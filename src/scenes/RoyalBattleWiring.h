#pragma once
// The main scene's wiring of royal battle, made after the match objects of the scene exist
// (roster, observers, match end, HUD, starters); it looks them up in the scene being built.
namespace engine {
class GameObject;
}

namespace Tolvern::Scenes {

// The royal-battle starter's references and level; on its object the eliminations, the rewards
// and the zone damage (so they play only while a royal battle runs); the players-left counter
// and the hero-way bar on the level canvas; the box templates with the scene's sound bank.
void BuildRoyalBattle(engine::GameObject* levelCanvas);

}  // namespace Tolvern::Scenes
