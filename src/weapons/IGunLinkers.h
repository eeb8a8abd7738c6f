#pragma once
// The player-side and bot-side gun components that bind a gun to its holder. The holder's
// weapon set-up finds them on the gun's object: the player hands itself over and enables the
// player side; a bot hands itself over and links the bot side.

namespace Tolvern {
class ICharacter;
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
    virtual void SetBot(ICharacter* bot) = 0;
    virtual void Link() = 0;
    virtual void Unlink() = 0;
};

}  // namespace Tolvern::Weapon
