#pragma once
// The try-weapon offer at the start of play: one weapon the player does not own yet, for this
// match, after a rewarded video. The game is paused (time scale 0) while the panel is up.
#include <map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace Tolvern {

class LootDB;

class TryoutPanel : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "try_weapon";

    // --- scene values
    engine::Button* BtnClose = nullptr;
    engine::Button* BtnTry = nullptr;
    engine::Image* ImgWeapon = nullptr;
    LootDB* LootDbs = nullptr;

    // Rebuilds the candidates (unowned card guns, not the roller); true when there is one.
    bool CheckCanTry();
    void OnTry();
    // Scaled time runs again and the panel goes.
    void OnClose();

    int GunId() const { return _gunId; }
    const std::vector<int>& Candidates() const { return _listIds; }
    const engine::Sprite* ShownSprite() const { return _shownSprite; }

protected:
    void Awake() override;
    void OnEnable() override { GetRandomId(); }

private:
    void GetRandomId();
    int _gunId = -1;
    std::vector<int> _listIds;
    std::map<int, const engine::Sprite*> _weaponSprites;
    const engine::Sprite* _shownSprite = nullptr;
};

}  // namespace Tolvern
