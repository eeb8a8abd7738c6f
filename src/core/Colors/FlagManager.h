#pragma once
// A scene-side twin of the flag table: the scene gives it pictures and a default flag, and its
// handlers either publish them through its own statics (Init) or hand them to the flag asset
// (Initscr). Lookups read the statics, so they answer the same from anywhere once Init ran.
#include <string>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace Tolvern {

class FlagHolder;

class FlagManager : public engine::MonoBehaviour {
public:
    // Replaces the statics with this component's pictures and default flag, and rebuilds the
    // map by picture name (a repeated name keeps its first picture and is logged).
    void Init();
    // Appends each of this component's pictures to flagHolder's list. The asset's map by name
    // is left as it was built when the asset was enabled. No flagHolder throws
    // NullReferenceException.
    void Initscr();

    // _flags[countryCode] when present, else the default flag given to Init (null before).
    static const engine::Sprite* GetFlagSprite(const std::string& countryCode);
    // A uniformly drawn picture of those given to Init (one draw); none throws
    // ArgumentOutOfRangeException.
    static const engine::Sprite* GetRandomFlag();

    std::vector<const engine::Sprite*> _sprites;
    const engine::Sprite* _defaultFlag = nullptr;
    FlagHolder* flagHolder = nullptr;

    static inline std::vector<const engine::Sprite*> _spritesHalper;
    static inline const engine::Sprite* _defaultFlagHalper = nullptr;
    static inline engine::Dictionary<std::string, const engine::Sprite*> _flags;
};

}  // namespace Tolvern
