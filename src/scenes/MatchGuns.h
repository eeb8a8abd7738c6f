#pragma once
// The guns of the main scene's characters: where the game's weapon content exists (the headless
// game makes it at every start), each bot takes its gun from the shared gun pool.
#include "scenes/BotTemplate.h"

namespace Tolvern::Scenes {

// The bot template's options: a pool holster under the bot when there is weapon content, none
// otherwise (the bot then logs that it lacks a holster, as before).
BotTemplateOptions MainSceneBotOptions();

}  // namespace Tolvern::Scenes
