#pragma once
// The main scene's team-brawl match: the paint components, the HUD stand-ins, the level timer,
// the match end and its observers, bound the way a team brawl needs them.
namespace engine {
class GameObject;
}

namespace Tolvern {
class CameraFollow;
class GameModeLoader;
class LevelController;
class PaintManager;
}

namespace Tolvern::Scenes {

// The match's paint components under `parent`: shape and wave painters, the dead-team effect
// and the territory counter, switched together by the returned manager (created off).
PaintManager* BuildMatchPaint(engine::GameObject* parent);

// What the main scene has made before the match is wired to it.
struct MainSceneParts {
    GameModeLoader* modeLoader = nullptr;  // its starters in GameMode order
    LevelController* levelController = nullptr;
    CameraFollow* cameraFollow = nullptr;
};

// Gives the team-brawl starter its level and the main scene's parts.
void WireTeamBrawl(const MainSceneParts& parts);

}  // namespace Tolvern::Scenes
