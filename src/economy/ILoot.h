#pragma once
// What every item a loot can wrap offers: its name and level.
#include <string>

namespace Tolvern {

class ILoot {
public:
    virtual ~ILoot() = default;
    virtual void Upgrade() = 0;
    virtual std::string LootName() const = 0;
    virtual int GetLevel() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void ResetData() = 0;
};

}  // namespace Tolvern
