/*
 * Keeps a flag lookup of its own, built by Init from the configured sprites, and can also copy
 * those sprites into a FlagHolder; Init has to run before lookups can find them.
 */
#include "core/Colors/FlagManager.h"

#include "core/Colors/FlagHolder.h"
#include "engine/collections/List.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

namespace Tolvern {

void FlagManager::Init() {
    _spritesHalper = _sprites;
    _defaultFlagHalper = _defaultFlag;
    _flags.Clear();
    for (const engine::Sprite* s : _spritesHalper) {
        if (!s) continue;
        // The first sprite of a repeated name stays in the map.
        if (!_flags.TryAdd(s->name, s))
            engine::Debug::LogError("FlagManager: duplicate flag name " + s->name);
    }
}

void FlagManager::Initscr() {
    if (!flagHolder) throw engine::NullReferenceException();
    std::vector<const engine::Sprite*>& target = flagHolder->Sprites();
    // Appends without checking for repeats, so a second call adds the sprites again. The holder's
    // Flags map changes only at its next OnEnable.
    target.insert(target.end(), _sprites.begin(), _sprites.end());
}

const engine::Sprite* FlagManager::GetFlagSprite(const std::string& countryCode) {
    if (const engine::Sprite* const* found = _flags.Find(countryCode)) return *found;
    return _defaultFlagHalper;
}

const engine::Sprite* FlagManager::GetRandomFlag() {
    return engine::ElementAt(_spritesHalper,
                             engine::Random::Range(0, static_cast<int>(_spritesHalper.size())));
}

}  // namespace Tolvern
