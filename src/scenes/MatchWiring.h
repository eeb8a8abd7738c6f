#pragma once
// The main scene's team-brawl match: the paint components, the roster with its bot pool, the
// HUD stand-ins, the level timer, the match end and the observers, with the scene bindings a
// team brawl and its turrets need.
namespace engine {
class GameObject;
class Object;
}

namespace Tolvern {
class Bootstrap;
class CameraFollow;
class GameModeLoader;
class LevelController;
class MainMenuController;
class PaintManager;
class PlayerWinRank;
class WinController;
class WinCounter;
}  // namespace Tolvern

namespace Tolvern::Scenes {

struct BotTemplateOptions;

// The main scene's bots: the bot template with a holster that borrows its gun from the game's
// shared gun pool (none without the game's weapon content: the holster then hands out nothing
// and says so).
BotTemplateOptions MatchBotOptions();
// A character's holster of guns from the game's shared gun pool, held in front at hand height.
engine::Object* AddMatchGunHolster(engine::GameObject* root);

// The match's paint components under `parent`: shape and wave painters, the dead-team effect
// and the territory counter, switched together by the returned manager (created off).
PaintManager* BuildMatchPaint(engine::GameObject* parent);

// What the main scene has made before the match is wired to it.
struct MainSceneParts {
    GameModeLoader* modeLoader = nullptr;  // its starters in GameMode order
    LevelController* levelController = nullptr;
    CameraFollow* cameraFollow = nullptr;
    Bootstrap* bootstrap = nullptr;
    engine::GameObject* levelCanvas = nullptr;
    WinController* winController = nullptr;
    WinCounter* winCounter = nullptr;
    PlayerWinRank* winRank = nullptr;
    MainMenuController* menu = nullptr;
};

// Makes the match objects and wires the team-brawl starter, the level timer, the match end and
// the observers. Parts left empty are not wired.
void WireTeamBrawl(const MainSceneParts& parts);

}  // namespace Tolvern::Scenes
