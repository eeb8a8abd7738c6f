/*
 * Drives the card reveal through whole rounds in a simulated box world and checks the choice of
 * layout, the get-again offer, the handling of taps and the level bar. The fixture builds a reveal
 * by hand from plain objects; each round then grants cards with Hand, waits in FlyIn until the
 * reveal reports its cards active, and turns them. Hand must come before FlyIn, because it gives
 * the reveal its loots and starts the shot. Frames are stepped explicitly, so checks on shown or
 * turned cards depend on enough of them having passed.
 */
#include "economy/boxes/CardShooter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/boxes/BoxTestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tolvern {
namespace {

using engine::GameObject;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

class Reveal : public testing::BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        engine::AnimationClip flip = *content->Clip("CardFlip");
        // The factory keeps its own copy of the clip, so it stays usable after SetUp's local is
        // gone. The same template serves as the reveal's card instance and fills the pool.
        engine::Templates::Register("TestRevealCard", [flip] {
            GameObject* root = GameObject::Create("TestRevealCard");
            Child(root, "Visual");
            root->AddComponent<engine::Animation>()->AddClip(flip);
            auto* renderer = root->AddComponent<CardRenderer>();
            renderer->_cardsCount = Child(root, "Count")->AddComponent<engine::Text>();
            renderer->_centralCardCount = Child(root, "Coins")->AddComponent<engine::Text>();
            renderer->_fillGroup = Child(root, "Fill");
            GameObject* bar = Child(renderer->_fillGroup, "Bar");
            auto* rect = bar->AddComponent<engine::RectTransform>();
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->sizeDelta = {0, 0};
            renderer->_filledImage = bar->AddComponent<engine::Image>();
            // Card goes on last, after the Animation and CardRenderer that the tests later read
            // through it; the fixture never assigns those two members itself.
            root->AddComponent<Card>();
            return root;
        });
        // A reveal with its card positions, a pool of 15 and the buttons.
        GameObject* overlay = GameObject::Create("Overlay");
        // The overlay stays inactive while its references are filled in and is switched on only
        // when the reveal is fully wired.
        overlay->SetActive(false);
        reveal = overlay->AddComponent<CardShooter>();
        reveal->_cardInstance = engine::Template("TestRevealCard");
        reveal->_oneCardPosition = Child(overlay, "One")->transform();
        for (int i = 0; i < 3; ++i) reveal->_cardPositions.push_back(Child(overlay, "Pos")->transform());
        reveal->_startPosition = Child(overlay, "Start")->transform();
        GameObject* multi = Child(overlay, "Multi");
        GameObject* pool = Child(multi, "Pool");
        Child(multi, "Row0");
        Child(multi, "Row1");
        // Fifteen matches the largest loot count in the layout test, where each loot needs a card
        // of its own.
        for (int i = 0; i < 15; ++i) engine::Instantiate(engine::Template("TestRevealCard"), pool->transform());
        reveal->_multiCardContent = multi->transform();
        reveal->_acceptButtonRight = Child(overlay, "Right");
        reveal->_acceptButtonCenter = Child(overlay, "Center");
        reveal->_getAgainButton = Child(overlay, "Again");
        // The buttons start hidden, so a later activeSelf check proves that the reveal itself
        // switched one on.
        for (GameObject* b : {reveal->_acceptButtonRight, reveal->_acceptButtonCenter, reveal->_getAgainButton})
            b->SetActive(false);
        reveal->_backPanel = Child(overlay, "Back")->AddComponent<engine::Image>();
        overlay->SetActive(true);
    }

    // Loot j gets cards[j] cards, as a box grants them before the reveal.
    void Hand(const std::vector<std::string>& names, const std::vector<int>& cards) {
        std::vector<LootSO*> loots;
        for (size_t j = 0; j < names.size(); ++j) {
            LootSO* l = Loot(names[j]);
            l->AddCards(cards[j]);
            loots.push_back(l);
        }
        // One loot goes through the overload for a loot and its count, several through the one for
        // parallel lists, just as the cloth box and the gun box do.
        if (loots.size() == 1)
            reveal->SetLootsSO(loots[0], cards[0]);
        else
            reveal->SetLootsSO(loots, cards);
        // The boxes zero this field at the end of an opening too, so whatever the reveal shows
        // from here on cannot be read from _cardsAdd.
        for (LootSO* l : loots) l->_cardsAdd = 0;
        reveal->ShootCards();
    }
    // Gives the flight at most 120 frames. A failing ASSERT_TRUE leaves only this helper; the
    // calling test goes on.
    void FlyIn() {
        for (int i = 0; i < 120 && !reveal->isCardActivate(); ++i) StepFrame();
        ASSERT_TRUE(reveal->isCardActivate());
    }
    void OpenAll(int n) {
        for (int i = 0; i < n; ++i) {
            reveal->OpneNextCard();
            StepFrames(40);
        }
    }

    CardShooter* reveal = nullptr;
};

TEST_F(Reveal, TheLayoutFollowsTheLootCount) {
    struct Case {
        int loots;
        const char* layout;
        float slide;
    };
    std::vector<std::string> names = {"MachineGunLootSO", "SniperRifleLootSO", "BazookaLootSO", "RollerLootSO",
                                      "BloblobberLootSO", "GrenadeGunLootSO", "AutomaticRifleLootSO",
                                      "ShotGunLootSO", "TommyGunLootSO", "BigBlobberLootSO", "HeadCapLootSO",
                                      "HeadCrownLootSO", "BodyArmorLootSO", "HealthLootSO", "CoinLootSO"};
    // The slide offset changes between 5 and 6 loots and again between 7 and 8, so both sides of
    // each step are listed. 1 and 3 have layouts of their own, while 2 already uses the grid.
    for (Case c : std::vector<Case>{{1, "one", 0}, {2, "multi", 0}, {3, "three", 0}, {4, "multi", 0},
                                    {5, "multi", 0}, {6, "multi", -112.5f}, {7, "multi", -112.5f},
                                    {8, "multi", -225}, {15, "multi", -225}}) {
        // One reveal serves all the rounds, so the cards of the previous count are dropped first.
        reveal->Clear();
        Hand(std::vector<std::string>(names.begin(), names.begin() + c.loots), std::vector<int>(c.loots, 2));
        VisualCardBehaviour* used = reveal->actualCardShooter();
        const char* layout = used == reveal->oneCardShooter() ? "one" : used == reveal->threeCardShooter() ? "three" : "multi";
        EXPECT_STREQ(layout, c.layout) << c.loots;
        EXPECT_FLOAT_EQ(MultiCardShooter::SlideOffsetFor(c.loots), c.slide) << c.loots;
        FlyIn();
        StepFrames(c.loots * 8);  // the grid pops one card in every 0.1 s
        EXPECT_EQ(static_cast<int>(reveal->shownCards().size()), c.loots) << c.loots;
    }
}

TEST_F(Reveal, GetAgainShowsOnceAndDoublesThePrize) {
    // Both balances are read before Hand. Hand grants cards but pays no coins, so the repeat
    // leaves the wallet up by 180 once, while the rifle has 9 from Hand and 9 from the repeat, 18
    // in all.
    const int coins = wallet->MoneyAmount();
    const int rifle = Cards("MachineGunLootSO");
    Hand({"CoinLootSO", "MachineGunLootSO", "HealthLootSO"}, {180, 9, 4});
    FlyIn();
    OpenAll(3);
    EXPECT_TRUE(reveal->_acceptButtonCenter->activeSelf());
    EXPECT_FALSE(reveal->_acceptButtonRight->activeSelf());
    ASSERT_TRUE(reveal->_getAgainButton->activeSelf());

    // No advertisement to watch here: the cancel is logged and nothing changes.
    reveal->OnGetAgain();
    EXPECT_TRUE(logs().Contains("用户取消了激励"));
    EXPECT_EQ(wallet->MoneyAmount(), coins);
    EXPECT_TRUE(reveal->_getAgainButton->activeSelf());

    reveal->OnGetAgainRewarded();
    EXPECT_FALSE(reveal->_getAgainButton->activeSelf());
    EXPECT_EQ(wallet->MoneyAmount(), coins + 180);
    EXPECT_EQ(Cards("MachineGunLootSO"), rifle + 18);
    FlyIn();
    // The coin card shows the doubled total, the others the count again.
    auto cards = reveal->threeCardShooter()->cards();
    OpenAll(3);
    EXPECT_EQ(cards[0]->_cardRenderer->_centralCardCount->text(), "360");
    EXPECT_EQ(cards[1]->_cardRenderer->_cardsCount->text(), "x9");
    EXPECT_TRUE(reveal->_acceptButtonCenter->activeSelf());
    EXPECT_FALSE(reveal->_getAgainButton->activeSelf());  // once per reveal
}

TEST_F(Reveal, ASingleCardNeverOffersGetAgainAndAFlipIgnoresTaps) {
    Hand({"HeadCapLootSO"}, {1});
    FlyIn();
    Card* card = reveal->oneCardShooter()->card();
    reveal->OpneNextCard();
    EXPECT_TRUE(card->IsClicked());
    EXPECT_TRUE(card->_animation->IsPlaying("CardFlip"));
    int clicks = 0;
    card->OnClick = [&] { ++clicks; };
    card->OnButtonClick();  // during the flip: nothing
    EXPECT_EQ(clicks, 0);
    StepFrames(60);
    card->OnButtonClick();  // an open card hands the tap on
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(reveal->_acceptButtonCenter->activeSelf());
    EXPECT_FALSE(reveal->_getAgainButton->activeSelf());
}

TEST_F(Reveal, TheBarTurnsGreenAtAFullLevel) {
    struct Case {
        float progression;
        float inset;
        bool green;
    };
    // The expected insets follow (1 - p) * 285 + 3 with p held to 0..1: 0.7 gives 88.5, -1 counts
    // as 0 and gives 288, and 2 counts as 1 and gives 3.
    for (Case c : std::vector<Case>{{1, 3, true}, {0.7f, 0.3f * 285 + 3, false}, {-1, 288, false}, {2, 3, true}})
        EXPECT_NEAR(CardRenderer::FillInset(c.progression), c.inset, 1e-3) << c.progression;
    // A card loot whose cards reach the level exactly after the box shows a green bar.
    auto* rifle = static_cast<MultiplyLootSO*>(Loot("SniperRifleLootSO"));
    // Exactly the missing cards are granted: with 12 needed and 5 owned, need is 7, and Hand
    // brings the loot right to the threshold.
    const int need = rifle->NeedToOpenItem() - rifle->PlayerHaveCards();
    Hand({"SniperRifleLootSO"}, {need});
    FlyIn();
    reveal->OpneNextCard();
    StepFrames(60);
    EXPECT_EQ(reveal->oneCardShooter()->card()->_cardRenderer->_filledImage->color.g,
              reveal->oneCardShooter()->card()->_cardRenderer->_greenSlider.g);
}

}  // namespace
}  // namespace Tolvern
