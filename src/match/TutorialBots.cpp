/*
 * Prepares each bot for the tutorial and turns its death into progress: SetupBots makes it passive
 * and subscribes, OnBotDead takes it off the roster and tells the level's controller, and
 * ConfigBots later wakes one bot.
 */
#include "match/TutorialBots.h"

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/ICharacterStats.h"
#include "core/Async/Async.h"
#include "engine/log/Debug.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"
#include "match/Targets.h"
#include "match/TutorialLevel.h"
#include "match/TutorialController.h"

namespace Tolvern {

void TutorialBots::SetupBots(ICharacter* character) {
    auto* bot = dynamic_cast<Bot*>(character);
    if (!bot) return;
    // A bot without a state machine still gets its health and the death subscription.
    if (bot->StateMachine) {
        bot->StateMachine->IsEnableFightTarget = false;
        bot->StateMachine->IsEnableMoveTarget = false;
    }
    bot->SetCharacterStats(BotStats(kBotHealth));
    // A pooled bot that outlived an earlier tutorial still carries that subscription.
    bot->OnDead().Remove(this, &TutorialBots::OnBotDead);
    bot->OnDead().Add(this, &TutorialBots::OnBotDead);
}

void TutorialBots::OnBotDead(ICharacter* victim) {
    // Removed first, so one death is reported once even if the pooled bot is used again.
    victim->OnDead().Remove(this, &TutorialBots::OnBotDead);
    if (_charactersController) _charactersController->RemoveCharacter(victim);
    if (TutorialLevel* level = TutorialLevel::Instance())
        if (level->Controller()) level->Controller()->BotKilled(victim);
}

engine::Task<> TutorialBots::ConfigBots() {
    engine::Handle<TutorialBots> alive(this);
    co_await Common::Async::WaitSeconds(kFightDelay, this);
    // This component may be destroyed during the wait, so no member is touched before the check.
    if (!alive.Get()) co_return;
    engine::Debug::Log("bot is Alive");
    // Each match overwrites the one before, which leaves the last bot, or null when the roster has
    // none.
    Bot* last = nullptr;
    for (ITargetable* target : Targets::_().Characters().Items())
        if (auto* bot = dynamic_cast<Bot*>(target)) last = bot;
    if (last && last->StateMachine) last->StateMachine->SetupAI(false, true);
}

}  // namespace Tolvern
