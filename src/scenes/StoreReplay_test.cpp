// Every state a kill can leave, replayed. A scripted run of the main scene (the first start, a
// won team brawl with its box and cups, a hero-way claim, a slot box opened by its timer, each
// shop purchase, a gun upgrade) is recorded commit by commit; the game is then started again on
// the store as it stood after each commit, and the player's value there (coins, gems, every
// loot's level, cards and uses, the hero way's cups and claims, the slots, the daily claim and
// the box counters) must be that of the start or of the end of the step the commit belongs to:
// a grant is whole or not there, nothing is paid for what is not granted, nothing is granted
// twice, and the game starts on every state.
//
// Steps still known to leave a window are listed in kStillOpen: their rows are reported, not
// failed, until the purchase they make commits as one (a listed step that leaves none any more
// is marked so in the table: take it off the list). A window in any other step fails.
//
// Every distinct state is replayed (a state equal to the one before it gives the same value).
// TOLVERN_REPLAY_STRICT=1 fails every window, listed or not; TOLVERN_REPLAY_DETAILS=1 prints
// what each window holds and lacks (a failing step prints its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/LootboxDispenser.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassItem.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/shop/MainShop.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageSync.h"
#include "engine/time/Engine.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "support/StoreRecorder.h"
#include "ui/NameField.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::testing::StoreRecorder;
using engine::testing::StoreState;
using Value = std::map<std::string, std::string>;

// Steps that still pay, claim or stamp in one commit and grant in another.
const std::set<std::string> kStillOpen = {};

bool Flag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

class StoreReplay : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prepare();
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    static void Prepare() {
        engine::StorageSync::Set(false);  // commits still happen one by one; the disk is not waited for
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(40);
    }
    bool StartGame() {
        WeaponManager::Init(Scenes::WeaponContent::MakeForThisStart()->Guns(), nullptr);
        WeaponManager::SetPlayerWeapon(WeaponType::Pistol, false);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        if (!logs().Contains("MainMenuController.Start")) return false;
        StepFrames(3);
        return true;
    }
    bool RestartOn(const StoreState& state) {
        engine::Engine::Reset();
        logs().Clear();
        Prepare();
        engine::testing::WriteStore(state);
        return StartGame();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    static MultiplyLootSO* Cards(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
        return asset ? dynamic_cast<MultiplyLootSO*>(asset->catalogue->FindLoot(name)) : nullptr;
    }
    static void Press(const char* name) {
        if (GameObject* go = GameObject::Find(name)) go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    template <class Card>
    void TapCard() {
        if (!engine::FindObjectOfType<MainShop>() || !engine::FindObjectOfType<MainShop>()->IsOpen())
            Press("MainShopButton");
        auto* card = engine::FindObjectOfType<Card>();
        ASSERT_NE(card, nullptr);
        card->transform()->GetChild(0)->template GetComponent<engine::Button>()->onClick.Invoke();
        StepFrames(3);  // a box's contents come on the next fixed step
        CloseBox();
    }
    void CloseBox() {
        BoxContainer* container = MainMenu::Instance()->BoxContainer;
        if (container && container->IsBoxShown()) container->CloseLootBox();
        StepFrames(3);
    }
    void CloseShop() {
        if (auto* shop = engine::FindObjectOfType<MainShop>(); shop && shop->IsOpen()) shop->OnPanelClose();
        StepFrames(2);
    }
    static Tower* TowerOf(Team team) {
        TowerSpawner* spawner = TowerSpawner::Current();
        for (int i = 0; spawner && i < spawner->Items().Count(); ++i)
            if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
        return nullptr;
    }

    static LootboxSlot* WaitingSlot() {
        auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
        for (int i = 0; slots && i < slots->SlotCounts(); ++i)
            if (slots->GetLootboxSlot(i)->ActualState()->StateIndex() == kWaitForTimerStartState)
                return slots->GetLootboxSlot(i);
        return nullptr;
    }
    void WinBrawl() {
        Saves::GameTime::IsConnectedToInternet = true;
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        auto* win = engine::FindObjectOfType<WinController>(true);
        ASSERT_TRUE(timer && win);
        const int shown = win->ShownCount();
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        Run(900, [&] { return timer->IsCounting(); });
        ASSERT_TRUE(timer->IsCounting());
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        for (Team team : {Team::Team2, Team::Team3, Team::Team4}) TowerOf(team)->DestroyThisTower();
        Run(300, [&] { return win->ShownCount() > shown; });
        ASSERT_TRUE(win->ShownWin());
        StepFrames(30);
    }
    void BackToMenu() {
        auto* win = engine::FindObjectOfType<WinController>(true);
        Run(120, [] { return LevelController::CurrentLevel() == nullptr; });
        win->NextButton();
        if (NameField* prompt = win->_nameField; prompt && !prompt->IsNameChanged()) prompt->OkButtonClicked();
        StepFrames(240);
        CloseBox();
    }

    // What the player owns, as the game started on the store shows it.
    static Value PlayerValue() {
        Value v;
        v["coins"] = Wallet::Instance ? std::to_string(Wallet::Instance->MoneyAmount()) : "none";
        v["gems"] = WalletGems::Instance ? std::to_string(WalletGems::Instance->MoneyAmount()) : "none";
        if (auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true); asset && asset->catalogue)
            for (LootSO* loot : asset->catalogue->DB().LootsSO) {
                auto* cards = dynamic_cast<MultiplyLootSO*>(loot);
                v["loot " + loot->name] = "level " + std::to_string(loot->Level()) + ", cards " +
                                          std::to_string(cards ? cards->PlayerHaveCards() : 0) + ", uses " +
                                          std::to_string(loot->MarkAsUsedCount()) + (loot->IsOpen() ? ", open" : "");
            }
        const auto& way = Saves::Save::_BattlePass::SaveBattlePassStruct;
        if (way) {
            std::vector<int> claims = way->OpenItemsIndex;
            std::sort(claims.begin(), claims.end());
            std::string text;
            for (int c : claims) text += std::to_string(c) + " ";
            v["hero way"] = std::to_string(way->CupCount) + " cups, claimed " + text;
        }
        v["cups after match"] = std::to_string(
            Saves::PlayerPrefsExtension::GetInt(PlayerBattlePass::kCupsToAddAfterMatchKey, 0));
        if (auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true))
            for (int i = 0; i < slots->SlotCounts(); ++i) {
                LootboxSlot* slot = slots->GetLootboxSlot(i);
                const int state = slot->ActualState() ? slot->ActualState()->StateIndex() : -1;
                v["slot " + std::to_string(i)] =
                    state == kEmptyState ? "empty"
                                         : "state " + std::to_string(state) + ", box " +
                                               std::to_string(slot->_lootboxSO ? slot->_lootboxSO->_lootboxItemIndex : -1);
            }
        v["daily claimed"] = Saves::Save::Shop::LootboxDailyReward.IsSaveExist() &&
                                     !Saves::Save::Shop::LootboxDailyReward.Load().empty()
                                 ? "yes"
                                 : "no";
        v["large boxes"] = std::to_string(Saves::PlayerPrefsExtension::GetInt("LargeLootboxOpennedCount", 0));
        return v;
    }
    static std::string Diff(const Value& from, const Value& to) {
        std::string out;
        for (const auto& [key, value] : to) {
            auto it = from.find(key);
            const std::string old = it == from.end() ? "-" : it->second;
            if (old != value) out += "\n      " + key + ": " + old + " -> " + value;
        }
        return out;
    }

    int _slot = 0;  // the slot the won brawl's box went into

    struct Step {
        std::string name;
        std::function<void()> act;
    };
    std::vector<Step> Script() {
        std::vector<Step> s;
        s.push_back({"first start", [this] { ASSERT_TRUE(StartGame()); }});
        s.push_back({"first won team brawl", [this] { WinBrawl(); }});
        s.push_back({"back to the menu", [this] { BackToMenu(); }});
        // The menu tutorials' count, as the first session leaves it: from now on a won match
        // hands out a slot box.
        s.push_back({"menu tutorials seen", [] {
                         Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
                     }});
        s.push_back({"won team brawl", [this] { WinBrawl(); }});
        s.push_back({"back to the menu again", [this] { BackToMenu(); }});
        s.push_back({"hero-way claim", [this] {
                         BattlePass* track = MainMenu::Instance()->BattlePass;
                         ASSERT_TRUE(track && track->ItemsToGetCount() > 0);
                         track->GetBattlePassItem(0)->View->OnMouseClick();
                         StepFrames(3);
                         CloseBox();
                     }});
        // The slot box in three steps, each a state the player can leave the game in: its timer
        // started, the timer run out, the box opened.
        s.push_back({"slot box timer started", [this] {
                         auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
                         auto* panel = engine::FindObjectOfType<LootBoxInfoPanel>(true);
                         ASSERT_TRUE(slots && panel);
                         LootboxSlot* slot = WaitingSlot();
                         ASSERT_NE(slot, nullptr) << "the won brawl put no box into a slot";
                         slot->OnLootboxClick();
                         panel->_startButton->onClick.Invoke();
                         panel->OnButtonClose();
                         _slot = slot->LootBoxIndex;
                         StepFrames(3);
                     }});
        s.push_back({"slot box timer run out", [this] {
                         auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
                         LootboxSlot* slot = slots->GetLootboxSlot(_slot);
                         // A short box's seconds at frame pace; a regular box's two hours in
                         // one-second frames.
                         const bool isShort = slots->GetTimer(_slot)->IsShortLootbox();
                         Run(isShort ? 6 * 60 : 0, [] { return false; });
                         for (int i = 0; !isShort && i < 7300 && slot->ActualState()->StateIndex() != kReadyState; ++i)
                             StepFrame(1.0);
                         ASSERT_EQ(slot->ActualState()->StateIndex(), kReadyState);
                     }});
        s.push_back({"slot box by its timer", [this] {
                         LootboxSlot* slot = engine::FindObjectOfType<LootboxSlotsController>(true)->GetLootboxSlot(_slot);
                         slot->OnLootboxClick();
                         StepFrames(3);
                         CloseBox();
                     }});
        s.push_back({"gems granted", [] { WalletGems::Instance->AddMoney(30 + 140); }});
        s.push_back({"600 coins for 30 gems", [this] { TapCard<CoinRewardComponent>(); }});
        s.push_back({"large box for 140 gems", [this] { TapCard<YellowLootboxRevardComponent>(); }});
        s.push_back({"daily box", [this] {
                         Saves::GameTime::IsConnectedToInternet = true;
                         Saves::GameTime::ActualTime = engine::DateTime(2026, 3, 10, 12, 0, 0);
                         TapCard<DailyLootboxRewardComponent>();
                     }});
        s.push_back({"cloth tokens granted", [] { Cards("ClothLootPartSO")->AddCards(10); }});
        s.push_back({"skin box for cloth tokens", [this] {
                         TapCard<ClothLootboxRevardComponent>();
                         CloseShop();
                     }});
        s.push_back({"pistol cards granted", [] {
                         MultiplyLootSO* pistol = Cards("PistolLootSO");
                         pistol->AddCards(std::max(0, pistol->NeedToOpenItem() - pistol->PlayerHaveCards()));
                     }});
        s.push_back({"pistol upgrade", [this] {
                         Press("InventoryButton");
                         engine::FindObjectOfType<ShopTabs>(true)->OpenWeaponTab();
                         StepFrames(2);
                         auto* grid = engine::FindObjectOfType<CardGrid>(true);
                         grid->CardOfWeaponType(WeaponType::Pistol)->GetComponent<engine::Button>()->Press();
                         engine::Button* upgrade =
                             grid->_gunPreviewInfoPanel->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup->_upgradeButton;
                         ASSERT_TRUE(upgrade->interactable);
                         upgrade->Press();
                         StepFrames(3);
                     }});
        return s;
    }
};

TEST_F(StoreReplay, EveryStateOfTheScriptedRunStartsWithWholeGrants) {
    const bool strict = Flag("TOLVERN_REPLAY_STRICT"), verbose = Flag("TOLVERN_REPLAY_DETAILS");
    // The run, recorded.
    const std::vector<Step> script = Script();
    std::vector<StoreRecorder::Commit> commits;
    {
        StoreRecorder recorder;
        for (size_t i = 0; i < script.size(); ++i) {
            recorder.Step(static_cast<int>(i));
            script[i].act();
            ASSERT_FALSE(HasFatalFailure()) << "step '" << script[i].name << "' could not be played";
        }
        recorder.Stop();
        commits = recorder.commits();
    }
    ASSERT_FALSE(commits.empty());

    // The states to replay: each one that differs from the one before it.
    std::vector<bool> replay(commits.size(), false);
    for (size_t c = 0; c < commits.size(); ++c) replay[c] = c == 0 || commits[c].state != commits[c - 1].state;
    std::vector<Value> values(commits.size());
    int replayed = 0;
    Value empty;
    ASSERT_TRUE(RestartOn({}));
    empty = PlayerValue();
    for (size_t c = 0; c < commits.size(); ++c) {
        if (!replay[c]) {
            values[c] = c > 0 ? values[c - 1] : empty;
            continue;
        }
        ++replayed;
        const bool started = RestartOn(commits[c].state);
        EXPECT_TRUE(started) << "the game does not start on the state after commit " << c << " (step '"
                             << script[commits[c].step].name << "')";
        EXPECT_FALSE(logs().Contains("[exception]")) << "commit " << c << ": " << logs().All();
        values[c] = started ? PlayerValue() : Value{{"start", "failed"}};
    }

    // Each step's states against its start and end.
    std::ostringstream table;
    table << "\n  step                          commits  replayed  windows";
    std::ostringstream details;
    int windowsTotal = 0;
    for (size_t s = 0; s < script.size(); ++s) {
        std::vector<size_t> own;
        for (size_t c = 0; c < commits.size(); ++c)
            if (commits[c].step == static_cast<int>(s)) own.push_back(c);
        int ownReplayed = 0, windows = 0;
        std::string stepDetails;
        if (!own.empty()) {
            const Value& before = own.front() > 0 ? values[own.front() - 1] : empty;
            const Value& after = values[own.back()];
            std::ostringstream own_details;
            for (size_t c : own) {
                ownReplayed += replay[c];
                if (!replay[c] || values[c] == before || values[c] == after) continue;
                ++windows;
                own_details << "\n  '" << script[s].name << "', commit " << c << ": from the step's start"
                            << Diff(before, values[c]) << "\n    still to come" << Diff(values[c], after);
            }
            stepDetails = own_details.str();
            details << stepDetails;
        }
        windowsTotal += windows;
        char row[160];
        const char* note = !kStillOpen.count(script[s].name) ? "" : windows ? "  (known)" : "  (listed, now closed)";
        std::snprintf(row, sizeof row, "\n  %-30s %7zu %9d %8d%s", script[s].name.c_str(), own.size(), ownReplayed,
                      windows, note);
        table << row;
        const bool known = kStillOpen.count(script[s].name) > 0;
        if (strict || !known) {
            EXPECT_EQ(windows, 0) << "step '" << script[s].name << "' leaves a state that is neither before nor after it:"
                                  << stepDetails;
        }
    }
    std::printf("Store replay: %zu commits, %d states replayed, %d windows%s%s\n", commits.size(), replayed,
                windowsTotal, table.str().c_str(), verbose ? details.str().c_str() : "");
}

}  // namespace
}  // namespace Tolvern
