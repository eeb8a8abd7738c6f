#pragma once
// The royal battle's level objects: the loot box (intact mesh with its shine, health bar and
// flash; the broken parts; the explosion; one token drop point) and the power token (mesh on a
// spinning pivot, drop flight, collector search, pick flight); and the token counter every
// character carries.
namespace engine {
class GameObject;
}

namespace Tolvern {
class BattleRoyalOffMode;
class Character;
class CharactersObserver;
class PoisonCharacters;
class RBBoxExt;
class RBBoxObserver;
class SoundHolder;
}  // namespace Tolvern

namespace Tolvern::Scenes {

inline constexpr const char* kRBBoxTemplate = "RBBox";
inline constexpr const char* kRBTokenTemplate = "RBToken";

struct RBBoxValues {
    float health = 100;
    float flashScale = 1.15f;
    float flashPhase = 0.5f;
    int parts = 6;
    float partLifeTime = 1.5f;
    float partLifeTimeRange = 0.3f;
    float partShrinkTime = 0.15f;
    float dropRadius = 1.5f;
    float dropHeight = 2.5f;
};

struct RBTokenValues {
    float dropDuration = 0.8f;
    float scaleSpeed = 3;
    float springAmount = 0.3f;
    float distanceToDetect = 3;
    float pickDuration = 0.4f;
    float maxDistance = 5;
    float rotateSpeed = 120;
};

// Registers both templates. The box's root is on the loot-box layer with its hit collider; both
// roots are made inactive (the level or the token pool activates them). `sounds` is the bank
// the token's pick-up plays on (none: silent).
void RegisterRoyalBattleTemplates(const RBBoxValues& box = {}, const RBTokenValues& token = {},
                                  SoundHolder* sounds = nullptr);

// The main scene's royal-battle parts of boxes and zone, with their bindings: the box observer
// (its break event runs the box handlers: the sound on screen, the player's box count on
// `mode`) and the zone's character damage under `starter` (the royal-battle starter's object),
// listing the characters the roster creates and unlisting those it removes while the starter is
// active, so other modes' rosters never reach it. The mode sets the damage's zone and enables
// it when play begins; deactivating the starter switches it off and empties its list.
struct RoyalBattleSceneParts {
    RBBoxObserver* boxObserver = nullptr;
    RBBoxExt* boxHandlers = nullptr;
    PoisonCharacters* poisonCharacters = nullptr;
};
RoyalBattleSceneParts AddRoyalBattleSceneParts(engine::GameObject* starter, CharactersObserver* characters,
                                               BattleRoyalOffMode* mode, SoundHolder* sounds = nullptr);

// The token counter over a character, with its text and pick-up sparkle (none yet: a new
// character counts from 0 when it is enabled).
void AddTokenCounter(engine::GameObject* characterRoot, Character* character);

}  // namespace Tolvern::Scenes
