/*
 * Holds the player's chosen body, head and paint, and rolls random skins whose odds grow with the
 * player's wins. Awake passes the saved body and head through the same change operations as later
 * requests, so both follow one path: event, comparison, record, showcase model. The random rolls
 * read the win counter and the loot database and leave the player's record alone.
 */
#include "characters/SkinController.h"

#include <algorithm>
#include <string>

#include "characters/CharacterSkin.h"
#include "characters/CharacterSkinContainer.h"
#include "characters/MenuCharacterSkin.h"
#include "core/Bootstrap.h"
#include "economy/LootDB.h"
#include "economy/ShopItem.h"
#include "economy/wallets/WinCounter.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "saves/Save.h"

namespace Tolvern {

namespace {

// A saved id the showcase cannot show becomes the kind's default item (F20); the container
// warns once per id. Without a showcase or without the default the id stays.
int ShowableId(MenuCharacterSkin* menu, int id, int defaultId, bool head) {
    if (!menu || !menu->_skinContainer) return id;
    engine::GameObject* shown = menu->_skinContainer->ResolveSkin(id, defaultId, head);
    // Comparing scene objects tells whether the id is shown by its own entry or by a replacement;
    // only a replacement turns it into the default.
    if (!shown || shown == menu->_skinContainer->FindSkinOfId(id)) return id;
    return defaultId;
}

}  // namespace

void SkinController::Awake() {
    if (Bootstrap* boot = Bootstrap::Instance()) _winCounter = boot->WinCounter;
    // The win counter is already taken, so random rolls can still use it after this exit; the
    // record keeps its starting head 17 and body 1.
    if (!Saves::Save::Shop::Loaded) {
        engine::Debug::LogError("SkinController: the shop save is not loaded yet", this);
        return;
    }
    const CharacterSkinID& saved = Saves::Save::Shop::Loaded->CharacterSkinID;
    engine::Debug::Log("Body: " + std::to_string(saved.BodySkinID));
    engine::Debug::Log("Head: " + std::to_string(saved.HeadSkinID));
    OnBodySkinChanged(ShowableId(_menuCharacterSkin, saved.BodySkinID, CharacterSkin::DefaultBodyId(), false));
    OnHeadSkinChanged(ShowableId(_menuCharacterSkin, saved.HeadSkinID, CharacterSkin::DefaultHeadId(), true));
    if (saved.PaintID != PlayerCurrentSkin.PaintID) PlayerCurrentSkin.PaintID = saved.PaintID;
}

void SkinController::OnBodySkinChanged(int skinID) {
    OnBodySkinChangedAction.Raise(PlayerCurrentSkin, skinID);
    // The event is already out, so asking for the recorded body again reaches the shop preview but
    // leaves the record and the showcase untouched.
    if (skinID == PlayerCurrentSkin.BodySkinID) return;
    PlayerCurrentSkin.BodySkinID = skinID;
    if (_menuCharacterSkin) _menuCharacterSkin->SetBodySkin(skinID);
}

void SkinController::OnHeadSkinChanged(int skinID) {
    OnHeadSkinChangedAction.Raise(PlayerCurrentSkin, skinID);
    if (skinID == PlayerCurrentSkin.HeadSkinID) return;
    PlayerCurrentSkin.HeadSkinID = skinID;
    if (_menuCharacterSkin) _menuCharacterSkin->SetHeadSkin(skinID);
}

void SkinController::OnBodySkinChanged(const ShopItem* item) {
    if (item) OnBodySkinChanged(item->GetID());
}

void SkinController::OnHeadSkinChanged(const ShopItem* item) {
    if (item) OnHeadSkinChanged(item->GetID());
}

void SkinController::OnPaintChanged(int paintID) {
    if (paintID != PlayerCurrentSkin.PaintID) PlayerCurrentSkin.PaintID = paintID;
}

void SkinController::OnPaintChanged(const ShopItem* item) {
    if (item) OnPaintChanged(item->GetID());
}

// Covers body and head only; PaintID keeps its value.
void SkinController::OnSkinChange(const CharacterSkinID& skin) {
    OnBodySkinChanged(skin.BodySkinID);
    OnHeadSkinChanged(skin.HeadSkinID);
}

int SkinController::SelectSkinByDropVariaty(const std::map<int, std::vector<ShopItem*>>& map) {
    const int w = _winCounter ? _winCounter->WinsCount() : 0;
    // The limit p is 0.05 up to 5 wins, grows by 0.01 per win and stops at 0.90 from 90 wins on;
    // 25 wins give 0.25.
    const float p = std::min(std::max(static_cast<float>(w - 5) * 0.01f, 0.0f), 0.85f) + 0.05f;
    const float r = static_cast<float>(engine::Random::Range(0, 100)) * 0.01f;
    if (r > p) return 0;
    const float r2 = static_cast<float>(engine::Random::Range(0, 100)) * 0.01f;
    int rarity = 0;
    // Both limits are tested against one draw, the smaller first. At 100 wins they are 0.025 and
    // 0.075, so draws 0 to 2 give rarity 2, 3 to 7 give rarity 1 and the other 92 give rarity 0.
    // Both stop growing at 400 wins.
    if (r2 <= std::min(static_cast<float>(w) * 0.00025f, 0.1f))
        rarity = 2;
    else if (r2 <= std::min(static_cast<float>(w) * 0.00075f, 0.3f))
        rarity = 1;
    auto it = map.find(rarity);
    if (it == map.end() || it->second.empty()) return 0;
    // The upper bound is exclusive, so the index stays inside the list, which is known not to be
    // empty here.
    const ShopItem* item = it->second[engine::Random::Range(0, static_cast<int>(it->second.size()))];
    return item ? item->GetID() : 0;
}

CharacterSkinID SkinController::GetRandomSkin() {
    // Without a loot database every roll is "no special skin": the defaults.
    const int head = _lootDB ? SelectSkinByDropVariaty(_lootDB->HeadByRarness) : 0;
    const int body = _lootDB ? SelectSkinByDropVariaty(_lootDB->BodyByRarness) : 0;
    CharacterSkinID skin;
    skin.HeadSkinID = head;
    skin.BodySkinID = body;
    skin.UseOldIDFindNewIDs();
    try {
        skin.FindShopItems();
    } catch (const std::exception& e) {
        // The ids stay as rolled; the character's skin change shows the defaults for them.
        engine::Debug::LogWarning(std::string("Rolled skin left unresolved: ") + e.what(), this);
    }
    return skin;
}

}  // namespace Tolvern
