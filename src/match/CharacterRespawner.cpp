/*
 * Returns dead bots to play at their team's spawn point. RespawnBot starts a task that hides the
 * bot, waits for the time given by GetRespawnTime and then calls RespawnCharacter, which places
 * and revives it and tells the listeners. Both steps look up the point in the current level, so a
 * missing point can stop either of them.
 */
#include "match/CharacterRespawner.h"

#include <iterator>

#include "characters/Bot/Bot.h"
#include "characters/ICharacter.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Async/Async.h"
#include "core/GameSettings.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/PlayerPoint.h"
#include "match/SpawnPoint.h"

namespace Tolvern {

// Slot 3 holds 2, for example, so it lies 4.2 units to the right of the point, and slot 4 the same
// distance to the left.
engine::Vector3 CharacterRespawner::RandomizeSpawnOffset(const SpawnPoint& spawnPoint, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(_spawnOffset)))
        throw engine::IndexOutOfRangeException();
    return spawnPoint.Right() * 2.1f * static_cast<float>(_spawnOffset[index]);
}

void CharacterRespawner::RespawnBot(ICharacter* victim) {
    if (!dynamic_cast<Bot*>(victim)) return;
    RespawnBotAsync(victim).Forget();
}

engine::Task<> CharacterRespawner::RespawnBotAsync(ICharacter* victim) {
    auto* bot = dynamic_cast<Bot*>(victim);
    // The bot may be destroyed during the wait; the handle then gives null and the raw pointers
    // are not touched.
    engine::Handle<Bot> alive(bot);
    bot->gameObject()->SetActive(false);
    float wait = 0;
    try {
        wait = GetRespawnTime(victim);
    } catch (const engine::Exception& e) {
        engine::Debug::LogException(e);  // no spawn point: the bot stays dead, the match goes on
        co_return;
    }
    co_await Common::Async::WaitSeconds(wait, this);
    if (!alive.Get()) co_return;
    // IsActive is the character's own state, not that of its scene object, which was switched off
    // above. A bot already alive again is left alone.
    if (victim->IsActive() && !victim->IsAlive()) {
        try {
            RespawnCharacter(victim);
        } catch (const engine::Exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

// Also throws when no level is loaded.
PlayerPoint* CharacterRespawner::GetSpawnPoint(::Tolvern::Team team) {
    if (Level* level = LevelController::CurrentLevel())
        for (PlayerPoint* point : level->SpawnPoints())
            if (point->Team() == team) return point;
    throw engine::Exception("Cant Find Spawn Point: " + ::Tolvern::ToString(team));
}

float CharacterRespawner::GetRespawnTime(ICharacter* character) {
    // Decided before the lookup, so this case needs no spawn point.
    if (GameSettings::Difficulty().FasterRespawn && character->Team() == LevelController::CurrentPlayerTeam())
        return kFastRespawn;
    PlayerPoint* point = GetSpawnPoint(character->Team());
    auto* component = dynamic_cast<engine::Component*>(character);
    // A character that is no component counts as standing on the point, so it gets the slow time.
    const engine::Vector3 at = component ? component->transform()->position() : point->Position();
    return engine::Vector3::Distance(at, point->Position()) > kFarDistance ? kFastRespawn : kSlowRespawn;
}

void CharacterRespawner::RespawnCharacter(ICharacter* character) {
    if (Player* player = InputInit::Player.Get(); player && !player->IsActive()) return;
    PlayerPoint* point = GetSpawnPoint(character->Team());
    engine::Vector3 position = point->Position();
    if (point->RandomizePosition()) position += RandomizeSpawnOffset(*point, engine::Random::Range(0, 5));
    auto* component = dynamic_cast<engine::Component*>(character);
    if (component) {
        engine::GameObject* go = component->gameObject();
        engine::Debug::Log(engine::Format("<color=yellow>设置{0}位置：{1}</color>", go->name(), position));
        // Moved while still hidden, so it does not reappear where it died.
        go->transform()->SetPositionAndRotation(position, point->Rotation());
        go->SetActive(true);
    }
    character->RespawnCharacter();
    _onCharacterRespawn.Invoke(character);
}

}  // namespace Tolvern
