#pragma once
// The flag table (a data asset, data/core/FlagHolder.json): flag pictures named by lower-case
// country code, a default flag and the names text. Enabling it makes it the active table.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collections/Dictionary.h"
#include "engine/ui/Sprite.h"

namespace Tolvern {

class FlagHolder {
public:
    // Reads a flag table; a missing file or bad JSON logs an error and gives an empty table
    // with a default flag. The asset is enabled and kept for the run.
    static FlagHolder* Load(const std::string& path);
    // data/core/FlagHolder.json, loaded when the game starts (Game::Start).
    static FlagHolder* LoadDefault();
    // Puts the loaded asset and the active one back to none at the engine's reset.
    static void Register();
    static std::string DefaultPath();
    // Throws std::exception on a malformed document.
    static std::unique_ptr<FlagHolder> FromJson(const nlohmann::ordered_json& json);

    // Becomes the active table; rebuilds Flags (by picture name) and NamesList.
    void OnEnable();

    // Flags[countryCode] when present, else the active table's default flag.
    static const engine::Sprite* GetFlagSprite(const std::string& countryCode);
    // A uniformly drawn picture of the active table (one draw); an empty table throws
    // ArgumentOutOfRangeException.
    static const engine::Sprite* GetRandomFlag();

    std::vector<const engine::Sprite*>& Sprites() { return _sprites; }
    const engine::Sprite* DefaultFlag() const { return _defaultFlag; }

    static inline engine::Dictionary<std::string, const engine::Sprite*> Flags;
    // The lines of the names text, empty lines kept.
    static inline std::vector<std::string> NamesList;

private:
    static FlagHolder& Self();
    const engine::Sprite* Own(std::string name);

    const engine::Sprite* _defaultFlag = nullptr;
    std::string _names;
    std::vector<const engine::Sprite*> _sprites;
    std::vector<std::unique_ptr<engine::Sprite>> _owned;

    static inline FlagHolder* _self = nullptr;
    static inline FlagHolder* _default = nullptr;
};

}  // namespace Tolvern
