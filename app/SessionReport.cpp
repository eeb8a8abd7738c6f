/*
 * Turns the live game and its saved records into the "[state]" lines. The StateLines without
 * arguments loads a second catalogue and passes its database to the other overload, which compares
 * the running loots with it by name, then appends skins, hero way and tutorials in a fixed order.
 * HeroWayPosition does the cup arithmetic from its arguments alone. A missing menu, database or
 * save shortens the account or gives default values.
 */
#include "app/SessionReport.h"

#include <map>

#include "core/MainMenu.h"
#include "economy/LootCatalogue.h"
#include "economy/LootDB.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassItem.h"
#include "engine/scene/FindObjects.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "ui/tutorial/Tutorial.h"

namespace Tolvern::App {

namespace {

// A loot that is not a MultiplyLootSO counts as 0 cards, so only its level can mark it as changed.
int Cards(const LootSO* loot) {
    const auto* cards = dynamic_cast<const MultiplyLootSO*>(loot);
    return cards ? cards->PlayerHaveCards() : 0;
}

LootDB* RunningDB() {
    auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
    return asset && asset->catalogue ? &asset->catalogue->DB() : nullptr;
}

}  // namespace

std::string HeroWayPosition(const BattlePass* track, int total) {
    if (!track || track->BattlePassItemsLenght() == 0) return {};
    // Passes each item whose CupFinish the total has reached, so a total equal to CupFinish
    // already belongs to the next item: with a first CupFinish of 20 and a second CupStart of 20,
    // 20 cups give item 2 with 0 inside.
    int item = 0;
    while (item < track->LevelCount() && total >= track->GetBattlePassItem(item)->CupFinish) ++item;
    const BattlePassItem* at = track->GetBattlePassItem(item);
    const int inside = total - at->CupStart;
    // Once item reaches LevelCount() the total has no upper bound, so the remainder is shown: 45
    // cups inside an item with a _cupToOpen of 20 print as 5/20.
    return "track at item " + std::to_string(item + 1) + " of " + std::to_string(track->BattlePassItemsLenght()) +
           " (" + std::to_string(item < track->LevelCount() ? inside : inside % at->_cupToOpen) + "/" +
           std::to_string(at->_cupToOpen) + " cups)";
}

std::vector<std::string> StateLines(const LootDB* fresh) {
    std::vector<std::string> lines;
    if (const LootDB* db = RunningDB(); db && fresh) {
        // Loots are matched by name, as the two databases hold separate objects; emplace keeps the
        // first of two equal names.
        std::map<std::string, const LootSO*> start;
        for (const LootSO* loot : fresh->LootsSO)
            if (loot) start.emplace(loot->name, loot);
        size_t changed = 0;
        for (const LootSO* loot : db->LootsSO) {
            if (!loot) continue;
            auto it = start.find(loot->name);
            // A loot the fresh database lacks is measured from level 0 and 0 cards, so it is
            // listed once either is above that.
            const int fromLevel = it != start.end() ? it->second->Level() : 0;
            const int fromCards = it != start.end() ? Cards(it->second) : 0;
            if (loot->Level() == fromLevel && Cards(loot) == fromCards) continue;
            ++changed;
            lines.push_back("[state] loot " + loot->name + ": level " + std::to_string(loot->Level()) + " (from " +
                            std::to_string(fromLevel) + "), " + std::to_string(Cards(loot)) + " cards (from " +
                            std::to_string(fromCards) + ")");
        }
        if (changed == 0) lines.push_back("[state] loot: as on a fresh save");
    }
    // The skins opened beyond those owned from the start, and the choice as saved.
    if (const LootDB* db = RunningDB()) {
        std::string opened;
        for (const LootSO* loot : db->LootsSO) {
            const ShopItem* item = loot ? loot->Loot() : nullptr;
            // A null loot gives a null item, so the item test has to come before the calls on
            // loot.
            if (!item || loot->IsAvaliableFromStart() || !loot->IsOpen()) continue;
            if (!dynamic_cast<const HeadShopItem*>(item) && !dynamic_cast<const BodyShopItem*>(item)) continue;
            opened += (opened.empty() ? "" : ", ") + loot->name;
        }
        lines.push_back("[state] skins opened: " + (opened.empty() ? std::string("none") : opened));
    }
    auto& skinSlot = Saves::Save::Shop::Skin;
    if (skinSlot.Made() && skinSlot.IsSaveExist()) {
        CharacterSkinID saved = skinSlot.Load();
        const ShopItem* head = saved.GetHeadShopItem(saved.HeadSkinID);
        const ShopItem* body = saved.GetBodyShopItem(saved.BodySkinID);
        // An id without a shop item is printed as a number, so the line still tells what was
        // saved.
        auto named = [](const ShopItem* item, int id) {
            return item ? item->ObjectName() : "unknown id " + std::to_string(id);
        };
        lines.push_back("[state] skin worn: head " + named(head, saved.HeadSkinID) + ", body " +
                        named(body, saved.BodySkinID));
    } else {
        lines.push_back("[state] skin worn: none saved");
    }
    const auto& record = Saves::Save::_BattlePass::SaveBattlePassStruct;
    // Without a record the total is 0, and the line is still written.
    const int cups = record ? record->CupCount : 0;
    MainMenu* menu = MainMenu::Instance();
    std::string heroWay = "[state] hero way: " + std::to_string(cups) + " cups";
    if (std::string at = HeroWayPosition(menu ? menu->BattlePass : nullptr, cups); !at.empty()) heroWay += ", " + at;
    lines.push_back(heroWay);
    TutorialProvider* provider = menu ? menu->TutorialProvider : nullptr;
    std::string tutorials = std::string("[state] tutorial level: ") +
                            (Saves::Save::PlayerStats::CheckOnlyTutorialDone() ? "done" : "not done") +
                            "; menu tutorials: current " +
                            std::to_string(Saves::PlayerPrefsExtension::GetInt(TutorialProvider::TutorialNumberKey, 0)) +
                            ", finished " +
                            std::to_string(Saves::PlayerPrefsExtension::GetInt(TutorialProvider::TutorialFinishedNumberKey, 0));
    lines.push_back(tutorials);
    if (provider) {
        // The number is the step's index in Tutorials, so a null entry leaves a gap: with entry 1
        // null, the lines run 0, 2.
        for (size_t i = 0; i < provider->Tutorials.size(); ++i) {
            const TutorialBase* step = provider->Tutorials[i];
            if (!step) continue;
            lines.push_back("[state] menu tutorial " + std::to_string(i) + " " + step->ClassName() + ": " +
                            (step->IsTutorialShowedBefore() > 0 ? "done" : "not done"));
        }
    }
    return lines;
}

std::vector<std::string> StateLines() {
    std::string error;
    // Loaded only when there is a running database to compare. The local pointer keeps the fresh
    // catalogue alive during the call, and the returned lines are copies of the text. A null
    // result just leaves out the loot lines.
    std::unique_ptr<LootCatalogue> fresh = RunningDB() ? LootCatalogue::Load(error) : nullptr;
    return StateLines(fresh ? &fresh->DB() : nullptr);
}

}  // namespace Tolvern::App
