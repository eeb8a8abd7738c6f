/*
 * Loads the flag table from JSON and serves flag pictures by country code or at random. Load falls
 * back to an empty table on failure, passes ownership to GameState and calls OnEnable, which
 * rebuilds the static Flags and NamesList from the table's own data. Code lookups read Flags,
 * while random picks read the sprite list of the active table.
 */
#include "core/Colors/FlagHolder.h"

#include <fstream>

#include "engine/collections/List.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/core/GameState.h"
#include "engine/storage/Resources.h"

namespace Tolvern {

namespace {
}  // namespace

// Each sprite sits in its own allocation, so the returned pointer stays valid when _owned grows.
const engine::Sprite* FlagHolder::Own(std::string name) {
    _owned.push_back(std::make_unique<engine::Sprite>(std::move(name), "flags"));
    return _owned.back().get();
}

std::unique_ptr<FlagHolder> FlagHolder::FromJson(const nlohmann::ordered_json& j) {
    auto h = std::make_unique<FlagHolder>();
    // The default flag is not added to _sprites, so it is neither a key in Flags nor a random pick
    // unless the data lists that name too.
    h->_defaultFlag = h->Own(j.value("_defaultFlag", std::string("flag_default")));
    h->_names = j.value("_names", std::string());
    if (j.contains("_sprites"))
        for (const auto& s : j.at("_sprites")) h->_sprites.push_back(h->Own(s.get<std::string>()));
    return h;
}

std::string FlagHolder::DefaultPath() {
    return engine::Resources::PathOf("core/FlagHolder.json");
}

FlagHolder* FlagHolder::Load(const std::string& path) {
    std::unique_ptr<FlagHolder> holder;
    std::ifstream in(path);
    if (!in) {
        engine::Debug::LogError("FlagHolder: cannot read " + path + ", using an empty flag table");
    } else {
        try {
            holder = FromJson(nlohmann::ordered_json::parse(in));
        } catch (const std::exception& e) {
            engine::Debug::LogError("FlagHolder: bad flag table " + path + ": " + e.what() +
                                    ", using an empty flag table");
        }
    }
    // Going through FromJson with an empty object, not a bare constructor, gives the fallback
    // table a non-null default flag.
    if (!holder) holder = FromJson(nlohmann::ordered_json::object());
    FlagHolder* raw = engine::GameState::Own(std::move(holder));
    raw->OnEnable();
    return raw;
}

FlagHolder* FlagHolder::LoadDefault() {
    if (!_default) _default = Load(DefaultPath());
    _default->OnEnable();
    return _default;
}

void FlagHolder::Register() {
    engine::GameState::AddReset([] {
        _self = nullptr;
        _default = nullptr;
        // The map points at sprites owned by the table, so it is dropped together with the table
        // pointers.
        Flags.Clear();
        NamesList.clear();
    });
}

// Flags is a snapshot: changes made through Sprites() show up in it only after another call.
void FlagHolder::OnEnable() {
    _self = this;
    Flags.Clear();
    for (const engine::Sprite* s : _sprites) {
        if (!s) continue;
        // Names are meant to be unique; a repeat in the data keeps the first picture.
        if (!Flags.TryAdd(s->name, s)) engine::Debug::LogError("FlagHolder: duplicate flag name " + s->name);
    }
    NamesList.clear();
    size_t start = 0;
    // Splits at each newline and keeps the rest as the last line. "a\nb" gives "a" and "b", a
    // trailing newline adds an empty line, and empty text gives one empty line.
    while (true) {
        size_t end = _names.find('\n', start);
        NamesList.push_back(_names.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

FlagHolder& FlagHolder::Self() {
    if (!_self) throw engine::NullReferenceException();
    return *_self;
}

const engine::Sprite* FlagHolder::GetFlagSprite(const std::string& countryCode) {
    // A hit needs no active table; only a miss reaches Self, which throws when there is none.
    if (const engine::Sprite* const* found = Flags.Find(countryCode)) return *found;
    return Self()._defaultFlag;
}

const engine::Sprite* FlagHolder::GetRandomFlag() {
    FlagHolder& self = Self();
    // The list is not deduplicated, so a name repeated in the data is drawn more often.
    return engine::ElementAt(self._sprites, engine::Random::Range(0, static_cast<int>(self._sprites.size())));
}

}  // namespace Tolvern
