#pragma once
// The player-side and bot-side gun components that bind a gun to its holder.

namespace Tolvern {
class ICharacterAI;
class Player;
}  // namespace Tolvern

namespace Tolvern::Weapon {

class IPlayerGunLinker {
public:
    virtual ~IPlayerGunLinker() = default;
    virtual void SetPlayer(Player* player) = 0;
};

class IBotGunLinker {
public:
    virtual ~IBotGunLinker() = default;
    virtual void SetBot(ICharacterAI* bot) = 0;
    virtual void Link() = 0;
    virtual void Unlink() = 0;
};

}  // namespace Tolvern::Weapon
