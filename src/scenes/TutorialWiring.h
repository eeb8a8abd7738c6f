#pragma once
// The main scene's wiring of the tutorial, made after the match objects of the scene exist; it
// looks them up in the scene being built.
namespace engine {
class GameObject;
}

namespace Tolvern::Scenes {

// The tutorial starter's references and level, and its bot set-up on the starter's object,
// bound to the roster's created characters while the tutorial runs.
void BuildTutorial();

}  // namespace Tolvern::Scenes
