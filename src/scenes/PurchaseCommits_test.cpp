// Every purchase, upgrade, claim and box opening of the menu, in the main scene with the real
// store: a process killed at any of its store writes, and started again, finds either all of it
// (the price paid and everything granted) or none of it, never a part and never twice.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "economy/LootboxDispenser.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/CardPanel.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/time/Engine.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsData.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"
#include "ui/WinController.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Plays a purchase in a forked child, then starts the game again in the parent on whatever the
// child left in the store. RunChild prepares, forks and kills; Restart loads the store as a new
// start would; Owned turns the stored state into one string, so that two outcomes can be compared
// with a plain equality. What the child changed in memory is lost with it, so only its store
// writes can reach the parent.
class PurchaseCommits : public Testing::MainSceneTest {
public:
    // Public because the table's lambdas step frames through a PurchaseCommits reference, and a
    // protected member cannot be called that way from the test's derived class.
    void Frames(int n) { StepFrames(n); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(40);
    }
    // The daily box entry sets this static flag, which would otherwise stay on for the tests that
    // follow.
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    void StartGame() {
        StartToMainMenu(true);
        StepFrames(3);
    }
    // Stands in for a new process: the engine is reset but the store is left alone, unlike in
    // RunChild, which wipes it. The random seed is the same as there, so whatever the start draws
    // is the same in each run.
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(40);
        StartGame();
    }
    // A failed assertion leaves only this helper. The missing button is recorded as a failure and
    // the caller carries on.
    static void Press(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The button is on the card's first child, not on the card itself.
    static void Tap(RevardComponent* card) {
        ASSERT_NE(card, nullptr);
        card->transform()->GetChild(0)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Answers null when the catalogue asset is not found or when the named loot is of another
    // type.
    static MultiplyLootSO* Cards(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
        return asset ? dynamic_cast<MultiplyLootSO*>(asset->catalogue->FindLoot(name)) : nullptr;
    }

    // What a player owns, as the started game holds it in the store: the wallets, the loot
    // document, the opening counters, the free large boxes, the daily claim, the slots, the hero
    // way, the worn skins and the cups still to add.
    static std::string Owned() {
        // Reads the store and not the live objects, because the store is all that a kill leaves
        // behind. A purchase that changes a key not listed here would go unnoticed, so a new kind
        // of purchase may need its key added.
        std::string owned;
        const std::string keys[] = {
            "MoneySave", "GemsSave", engine::Path::Combine(engine::Application::persistentDataPath(), "LootDB_V?"),
            "LootboxOpennedCount", "SkinLootboxOpennedCount", "LargeLootboxOpennedCount", "TutorialGunIndexCount",
            "LargeBoxCount", "DailyRewardSave", "newSavingLootTime", "newBattlePass", "SkinSave",
            "CupsToAddAfterMatch", "addLootBoxCount"};
        for (const std::string& key : keys) {
            owned += key + "=";
            // The value is read by its stored type, and a missing key gets its own text: a wallet
            // never written gives "MoneySave=(none)", while one written as zero gives
            // "MoneySave=0". The two states therefore compare as different.
            switch (PlayerPrefs::TypeOf(key)) {
                case PlayerPrefs::ValueType::Int: owned += std::to_string(PlayerPrefs::GetInt(key)); break;
                case PlayerPrefs::ValueType::Float: owned += std::to_string(PlayerPrefs::GetFloat(key)); break;
                case PlayerPrefs::ValueType::String: owned += PlayerPrefs::GetString(key); break;
                case PlayerPrefs::ValueType::None: owned += "(none)"; break;
            }
            owned += "\n";
        }
        return owned;
    }

    // One row of the test's table. Either preparation step may be null and is then skipped, but
    // the tap is required. The frame count must cover the last grant, since the child exits right
    // after those frames and later writes would be neither counted nor killed.
    struct Purchase {
        const char* name;
        std::function<void(PurchaseCommits&)> beforeStart;  // on the fresh store
        std::function<void(PurchaseCommits&)> setUp;        // in the started menu
        std::function<void(PurchaseCommits&)> act;          // the tap
        int frames;                                          // until everything is granted
    };

    // Runs the purchase in a forked child that is killed at its `killAt`-th store write (0: never
    // killed, it ends when the purchase is done; -1: killed just before the tap); answers the
    // writes the child made (for the run that is not killed) or -1 when it was killed.
    int RunChild(const Purchase& p, int killAt) {
        // Each run begins from an empty store and the same seed, so that the same purchase makes
        // the same writes in the same order. Without this, write number k in one run would not be
        // write number k in the next.
        engine::Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(40);
        // Runs before the game starts, for values that the start itself has to find in the store.
        if (p.beforeStart) p.beforeStart(*this);
        StartGame();
        if (p.setUp) p.setUp(*this);
        StepFrames(2);
        PlayerPrefs::Close();  // no open connection across the fork
        int pipeFd[2];
        if (pipe(pipeFd) != 0) return -2;
        // The child inherits the prepared menu as it stands, so the writes of the start and of the
        // preparation are already done and are not counted.
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFd[0]);
            int writes = 0;
            // Counting starts at 1, so a killAt of 0 or -1 never matches here. With killAt 3 the
            // first two calls only count and the third ends the process. SIGKILL cannot be caught,
            // so no destructor or exit handler gets to tidy the store.
            PlayerPrefs::SetWriteListener([&writes, killAt](std::string_view) {
                if (++writes == killAt) std::raise(SIGKILL);
            });
            // The state just before the tap: prepared, with nothing of the purchase done.
            if (killAt < 0) std::raise(SIGKILL);
            p.act(*this);
            StepFrames(p.frames);
            if (write(pipeFd[1], &writes, sizeof writes) != sizeof writes) _exit(2);
            _exit(0);  // as abrupt as a kill for the store: nothing is closed or flushed
        }
        // The parent has to drop its own writing end. Otherwise the read below would wait forever
        // after a kill, because the pipe would still have a writer and never report its end.
        close(pipeFd[1]);
        int status = 0;
        waitpid(child, &status, 0);
        int writes = -1;
        // A killed child sends nothing, so the read comes back short and the count stays -1.
        // Waiting for the child before reading cannot block it, as one int fits in the pipe's
        // buffer.
        if (read(pipeFd[0], &writes, sizeof writes) != sizeof writes) writes = -1;
        close(pipeFd[0]);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
        return writes;
    }
};

TEST_F(PurchaseCommits, AKillAtAnyStoreWriteOfAPurchaseLeavesAllOfItOrNone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "forks a child of a threaded process: run in the plain build";
#endif
    const Purchase purchases[] = {
        {"gun upgrade: coins and level",
         nullptr,
         [](PurchaseCommits& t) {
             Cards("PistolLootSO")->AddCards(10);
             // Brings the wallet to exactly 120 whatever it held: from 50 it adds 70.
             Wallet::Instance->AddMoney(120 - Wallet::Instance->MoneyAmount());
             Press("InventoryButton");
             engine::FindObjectOfType<ShopTabs>(true)->OpenWeaponTab();
             t.Frames(2);
             engine::FindObjectOfType<CardGrid>(true)->CardOfWeaponType(WeaponType::Pistol)->GetComponent<engine::Button>()->Press();
         },
         [](PurchaseCommits&) {
             auto* grid = engine::FindObjectOfType<CardGrid>(true);
             grid->_gunPreviewInfoPanel->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup->_upgradeButton->Press();
         },
         2},
        {"large box for gems: gems and contents",
         nullptr,
         [](PurchaseCommits&) {
             WalletGems::Instance->AddMoney(200);
             Press("MainShopButton");
         },
         [](PurchaseCommits&) { Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>()); },
         10},
        {"free large box: the free count and contents",
         [](PurchaseCommits&) { Saves::PlayerPrefsExtension::SetInt(Saves::PlayerPrefsExtension::BoxKey, 1); },
         [](PurchaseCommits&) { Press("MainShopButton"); },
         [](PurchaseCommits&) { Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>()); },
         10},
        {"cloth-box card: tokens and the skin box's contents",
         nullptr,
         [](PurchaseCommits&) {
             auto* tokens = static_cast<MultiplyLootSO*>(engine::FindObjectOfType<ShopCardUpgradeView>(true)->_lootSO);
             // Adds the whole number needed to open, so the box can be paid for even when no
             // tokens were held before.
             tokens->AddCards(tokens->NeedToOpenItem());
             Press("MainShopButton");
         },
         [](PurchaseCommits&) { Tap(engine::FindObjectOfType<ClothLootboxRevardComponent>()); },
         4},
        {"daily box card: the claim stamp and the gun box's contents",
         nullptr,
         [](PurchaseCommits&) {
             Saves::GameTime::IsConnectedToInternet = true;
             // A fixed time gives the claim the same stamp in each run. With the real clock the
             // stored stamps would differ and no two runs would compare equal.
             Saves::GameTime::ActualTime = engine::DateTime(2026, 12, 28, 10, 0, 0);
             Press("MainShopButton");
         },
         [](PurchaseCommits&) { Tap(engine::FindObjectOfType<DailyLootboxRewardComponent>()); },
         4},
        {"cloth-box button: tokens and the skin box's contents",
         nullptr,
         [](PurchaseCommits&) {
             auto* button = engine::FindObjectOfType<ClothLootboxButton>(true);
             button->_clothLootboxSO->AddCards(button->_clothLootboxSO->NeedToOpenItem());
         },
         [](PurchaseCommits&) { engine::FindObjectOfType<ClothLootboxButton>(true)->OnButtonClick(); },
         4},
        {"random skin card: price and skin",
         nullptr,
         [](PurchaseCommits&) {
             // Both wallets are filled, so the entry does not depend on which of the two
             // currencies the card charges.
             WalletGems::Instance->AddMoney(100000);
             Wallet::Instance->AddMoney(100000);
             Press("MainShopButton");
         },
         [](PurchaseCommits&) { Tap(engine::FindObjectOfType<RandomSkinUpgrade>()); },
         2},
        {"ready slot: the slot emptied and the gun box's contents",
         [](PurchaseCommits&) {
             Saves::PlayerStatsData stats;
             // Saved before the start, so the menu comes up for a player who is past the tutorial.
             // The later entries that write these stats do so for the same reason.
             stats.IsTutorialDone = true;
             Saves::Save::Stats.Save(stats);
             Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
         },
         [](PurchaseCommits&) {
             auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
             slots->AddLootboxToSlot(1, 0, false);
             // Makes the box ready at once instead of waiting for it. The next entry leaves this
             // call out, because there the box is bought with gems while still in its slot.
             slots->GetLootboxSlot(1)->SetReadyState();
         },
         [](PurchaseCommits&) { engine::FindObjectOfType<LootboxSlotsController>(true)->GetLootboxSlot(1)->OnLootboxClick(); },
         4},
        {"slot box for gems: the gems, the slot emptied and the gun box's contents",
         [](PurchaseCommits&) {
             Saves::PlayerStatsData stats;
             stats.IsTutorialDone = true;
             Saves::Save::Stats.Save(stats);
             Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
         },
         [](PurchaseCommits&) {
             WalletGems::Instance->AddMoney(100);
             engine::FindObjectOfType<LootboxSlotsController>(true)->AddLootboxToSlot(1, 0, false);
         },
         [](PurchaseCommits&) {
             engine::FindObjectOfType<LootboxSlotsController>(true)->GetLootboxSlot(1)->ActualState()->GemsBuyClick();
         },
         4},
        {"hero-way claim: the claim and its reward",
         [](PurchaseCommits&) {
             Saves::PlayerStatsData stats;
             stats.IsTutorialDone = true;
             Saves::Save::Stats.Save(stats);
             Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
         },
         [](PurchaseCommits& t) {
             BattlePass* track = MainMenu::Instance()->BattlePass;
             // Adds just the cups the current item asks for, so that this item becomes the one to
             // claim.
             track->AddCoin(track->CurrentBattlePassItem()->_cupToOpen);
             // The frames let the track take in the cups before the fork, which keeps those writes
             // out of the purchase's own count.
             t.Frames(240);
         },
         [](PurchaseCommits&) { MainMenu::Instance()->BattlePass->OnLastItemBuyClick(); },
         6},
        {"hero-way cards claim: the claim and the chosen gun's cards",
         [](PurchaseCommits&) {
             Saves::PlayerStatsData stats;
             stats.IsTutorialDone = true;
             Saves::Save::Stats.Save(stats);
         },
         [](PurchaseCommits& t) {
             // The cups up to the first cards item, which is then the last one to claim.
             BattlePass* track = MainMenu::Instance()->BattlePass;
             // Sums the cost of each item up to and including the first cards item, since the cost
             // is added before the check. If the costs were 10, 20 and 30 with cards third, the
             // track would get 60.
             int cups = 0;
             for (int i = 0; i < track->BattlePassItemsLenght(); ++i) {
                 BattlePassItem* item = track->GetBattlePassItem(i);
                 cups += item->_cupToOpen;
                 if (item->_battlePassRevardSO && item->_battlePassRevardSO->IsCards()) break;
             }
             track->AddCoin(cups);
             t.Frames(600);
             // The claim is opened and the pistol's cards are chosen during preparation. Closing
             // the panel is the tap under test, so the kills fall on the writes made from that
             // moment on.
             track->OnLastItemBuyClick();
             t.Frames(6);
             auto* chooser = engine::FindObjectOfType<CardPanel>(true)->_gridPanelFiller;
             for (BattlePassSpace::Card* card : chooser->Cards())
                 if (card->Loot == Cards("PistolLootSO")) chooser->OnCardClick(card);
         },
         [](PurchaseCommits&) { engine::FindObjectOfType<CardPanel>(true)->OnCloseClick(); },
         2},
        {"won result: the cups and the box put into a slot",
         [](PurchaseCommits&) {
             Saves::PlayerStatsData stats;
             stats.IsTutorialDone = true;
             Saves::Save::Stats.Save(stats);
             Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
         },
         nullptr,
         [](PurchaseCommits&) { engine::FindObjectOfType<WinController>(true)->ShowWinField({}, 1); },
         2},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.name);
        // The whole purchase, and what a restart finds before and after it.
        const int writes = RunChild(p, 0);
        // With no writes the loop over the kill points would be empty and the entry would pass
        // without testing anything.
        ASSERT_GT(writes, 0) << "the purchase wrote nothing";
        Restart();
        // Read after a restart, as each later state is, so that anything the start itself writes
        // is in all of them alike.
        const std::string after = Owned();
        // A limit far beyond any real count, so this is a second full run. Equal counts and equal
        // states show that the purchase repeats exactly, which the kill points rely on.
        ASSERT_EQ(RunChild(p, std::numeric_limits<int>::max() - 1), writes);
        Restart();
        ASSERT_EQ(Owned(), after) << "the purchase is not the same in two runs";
        ASSERT_EQ(RunChild(p, -1), -1);
        Restart();
        const std::string before = Owned();
        // If both states were equal, the comparison below could not tell a finished purchase from
        // one that never happened.
        ASSERT_NE(before, after) << "the purchase changed nothing the player owns";

        // Each kill point costs a whole new run from an empty store: a purchase of 4 writes is
        // played 4 more times, ending at write 1, 2, 3 and 4.
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE("killed at store write " + std::to_string(k) + " of " + std::to_string(writes));
            // The child must really have been stopped. A returned count would mean that the
            // purchase finished before reaching write k.
            ASSERT_EQ(RunChild(p, k), -1);
            Restart();
            const std::string found = Owned();
            // Equality with one of the two whole states rules out every mixture: a price taken
            // without its goods matches neither, nor does a reward granted again by the restart.
            // As an expectation and not an assertion, it lets the remaining kill points run after
            // a failure.
            EXPECT_TRUE(found == before || found == after) << "found:\n" << found << "\nbefore:\n" << before
                                                          << "\nafter:\n" << after;
        }
    }
}

}  // namespace
}  // namespace Tolvern
