#pragma once
// What every item a loot can wrap offers: its name, its level and its three pictures.
#include <string>

namespace engine {
class Sprite;
}

namespace Tolvern {

class ILoot {
public:
    virtual ~ILoot() = default;
    virtual void Upgrade() = 0;
    virtual std::string LootName() const = 0;
    virtual int GetLevel() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void ResetData() = 0;
    // The item picture, the info picture and the rarity background of its card (may be none).
    virtual const engine::Sprite* ItemSprite() const = 0;
    virtual const engine::Sprite* InfoSprite() const = 0;
    virtual const engine::Sprite* CardRarnessBackSprite() const = 0;
};

}  // namespace Tolvern
