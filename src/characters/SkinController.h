#pragma once
#include <map>
#include <vector>

#include "economy/CharacterSkinID.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class LootDB;
class MenuCharacterSkin;
class ShopItem;
class WinCounter;

// The player's skin choice, shown on the menu's showcase model, and the bots' random skins.
// Nothing is saved here: the callers of the change operations save the record.
class SkinController : public engine::Behaviour {
public:
    // Set by the main-menu set-up.
    static inline engine::Handle<SkinController> Instance;

    // --- scene values
    MenuCharacterSkin* _menuCharacterSkin = nullptr;
    LootDB* _lootDB = nullptr;
    WinCounter* _winCounter = nullptr;  // taken from Bootstrap when created

    // (record as it still is, requested id), raised on every request.
    engine::Event<CharacterSkinID, int> OnHeadSkinChangedAction;
    engine::Event<CharacterSkinID, int> OnBodySkinChangedAction;
    CharacterSkinID PlayerCurrentSkin = [] {
        CharacterSkinID id;
        id.HeadSkinID = 17;
        id.BodySkinID = 1;
        return id;
    }();

    void OnBodySkinChanged(int skinID);
    void OnHeadSkinChanged(int skinID);
    void OnBodySkinChanged(const ShopItem* item);
    void OnHeadSkinChanged(const ShopItem* item);
    void OnPaintChanged(int paintID);
    void OnPaintChanged(const ShopItem* item);
    void OnSkinChange(const CharacterSkinID& skin);
    // A skin for a bot, by rarity and the player's wins.
    CharacterSkinID GetRandomSkin();
    LootDB* GetLootDB() const { return _lootDB; }
    void SetRarness() {}

    // One roll of a rarity map: a database id, or 0 for no special skin.
    int SelectSkinByDropVariaty(const std::map<int, std::vector<ShopItem*>>& map);

    void Awake() override;
};

}  // namespace Tolvern
