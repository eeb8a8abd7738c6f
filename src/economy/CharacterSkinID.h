#pragma once
// The player's choice of head, body and paint. Stored as the five ids; the version (where an
// older record came from) and the resolved items are not stored.
#include <cstdint>

#include "engine/codec/Reflection.h"

namespace Tolvern {

class ShopItem;
class HeadShopItem;
class BodyShopItem;
class PaintShopItem;

struct CharacterSkinID {
    int BodySkinID = 0;
    int BodyItemID = 0;
    int HeadSkinID = 0;
    int HeadItemID = 0;
    int PaintID = 0;
    std::uint8_t Version = 0;
    HeadShopItem* HeadSkin = nullptr;
    BodyShopItem* BodySkin = nullptr;
    PaintShopItem* Paint = nullptr;

    // Old item ids to database ids, each side in its own kind's table; unknown ids stay.
    void FindHeadNewSkinID();
    void FindBodyNewSkinID();
    void UseOldIDFindNewIDs();
    // Logs "CharacterSkinID ver: " + Version; versions up to 2 hold old ids and are converted.
    void ReassignSkinID();
    void FindPaintID() {}
    // Resolves both ids to items of their kind ("Cant find item with new id {0}" otherwise).
    void FindShopItems();
    ShopItem* GetHeadShopItem(int id);
    ShopItem* GetBodyShopItem(int id);

    static constexpr const char* TypeFullName = "CharacterSkinID";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = CharacterSkinID;
        return engine::Members(TOLVERN_FIELD(BodySkinID), TOLVERN_FIELD(BodyItemID),
                               TOLVERN_FIELD(HeadSkinID), TOLVERN_FIELD(HeadItemID), TOLVERN_FIELD(PaintID),
                               engine::Field("Version", &T::Version, engine::Visibility::NonSerialized));
    }
};

}  // namespace Tolvern
