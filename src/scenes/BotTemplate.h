#pragma once
// The bot template: the shared character parts, the navigation agent (auto-traverse off: the
// crossing states carry the bot over links), agent controller, locomotion animator, rotator,
// target brain, state machine, flight reaction (disabled until enabled by the match), stuck
// detection (it draws a new move target), and a swimmer child with its ground detector and a
// healer bound to the swim events.
#include <functional>

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace Tolvern {
class Bot;
class Swimmer;
}  // namespace Tolvern

namespace Tolvern::Scenes {

struct BotTemplateOptions {
    // Adds the gun holster under the bot and returns the object behind it.
    std::function<engine::Object*(engine::GameObject* root)> addHolster;
    // Adds the swimmer under the bot (default: an effect swimmer with a ground detector).
    std::function<Swimmer*(engine::GameObject* root, Bot* bot)> addSwimmer;
    float agentSpeed = 10;
    float agentAcceleration = 40;
    float agentRadius = 0.5f;
    // Copies start inactive, their components asleep until the first activation (the roster's
    // spawn, on the level). The match's pool fills itself in the menu, where no level and no
    // navigation mesh is loaded: an awake copy's agent would try to join a mesh that is not there.
    bool asleep = false;
};

// Call inside a template builder.
engine::GameObject* BuildBotTemplate(const BotTemplateOptions& options = {});

}  // namespace Tolvern::Scenes
