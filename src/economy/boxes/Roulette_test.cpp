#include "economy/boxes/Roulette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/BoxTestWorld.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class CountingPanel : public IRevardPanel {
public:
    std::vector<LootSO*> opened;
    void OpenRevardPanel(LootSO* loot) override { opened.push_back(loot); }
};

class Roulette : public testing::BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        cards.clear();
        rewards.opened.clear();
        box = MakeBox<SkinLootbox>(1);
        GameObject* panel = GameObject::Create("Roulette");
        GameObject* init = GameObject::Create("SpinInitializer");
        init->transform()->SetParent(panel->transform(), false);
        GameObject* strip = GameObject::Create("Strip");
        strip->transform()->SetParent(init->transform(), false);
        for (int i = 0; i < 14; ++i) {
            GameObject* c = GameObject::Create("Card");
            c->transform()->SetParent(strip->transform(), false);
            c->AddComponent<engine::RectTransform>()->sizeDelta = {230, 300};
            c->AddComponent<SpinRoulette::CardView>();
            cards.push_back(c->AddComponent<SpinRoulette::Card>());
        }
        spinner = strip->AddComponent<SpinRoulette::Spinner>();
        spinner->_roulette = panel;
        spinner->_revardPanel = &rewards;
        spinner->_animationCurve = engine::AnimationCurve::Linear(0, 1, 0.7f, -0.5f);
        initializer = init->AddComponent<SpinRoulette::SpinInitializer>();
        initializer->_spinner = spinner;
        initializer->_cards = cards;
        initializer->_lootContainer = box->_lootContainer;
        // Only the container's close is needed of the menu.
        container = GameObject::Create("BoxContainer")->AddComponent<BoxContainer>();
        spinner->_boxContainer = container;
        closes = 0;
        BoxContainer::OnLootBoxClose.Add([this] { ++closes; });
    }
    // Leaves `closed` skins of the group closed, and lays out the strip for `chosen`.
    void Layout(int closed, LootSO* chosen, bool ricochet) {
        LootGroupDB* group = content->Group("ClothGroup");
        for (int i = 0; i < group->LootLenght(); ++i)
            if (i >= closed) group->LootSO[static_cast<size_t>(i)]->OpenLoot();
        chosen->OpenLoot();
        box->_lootContainer->_closetLootListByRareness.clear();
        box->_lootContainer->FillClosedLootDictionary();
        initializer->SetLootSOWhicWillBeSelected(chosen);
        initializer->_isArrowRicochet = ricochet;
        initializer->InitAndSetPositionCard();
    }
    std::vector<int> Positions(LootSO* loot) const {
        std::vector<int> at;
        for (size_t i = 0; i < initializer->_lootsForSpin.size(); ++i)
            if (initializer->_lootsForSpin[i] == loot) at.push_back(static_cast<int>(i));
        return at;
    }

    SkinLootbox* box = nullptr;
    std::vector<SpinRoulette::Card*> cards;
    SpinRoulette::Spinner* spinner = nullptr;
    SpinRoulette::SpinInitializer* initializer = nullptr;
    BoxContainer* container = nullptr;
    CountingPanel rewards;
    int closes = 0;
};

TEST_F(Roulette, SmallAndClassicStripsPutTheChosenSkinWhereTheArrowStops) {
    struct Case {
        int closedBesides;  // closed skins besides the chosen one
        bool ricochet;
        int length;
        std::vector<int> chosenAt;
    };
    std::vector<Case> cases = {
        {0, false, 4, {0, 1, 2, 3}},
        {1, false, 8, {1, 3, 5, 7}},
        {1, true, 8, {0, 2, 4, 6}},
        {2, false, 12, {2, 5, 8, 11}},
        {2, true, 12, {1, 4, 7, 10}},
        {3, false, 8, {1, 5}},
        {3, true, 8, {0, 4}},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        SetUp();
        StepFrames(3);
        LootGroupDB* group = content->Group("ClothGroup");
        LootSO* chosen = group->LootSO.back();
        Layout(c.closedBesides, chosen, c.ricochet);
        EXPECT_EQ(static_cast<int>(initializer->_lootsForSpin.size()), c.length) << c.closedBesides << c.ricochet;
        EXPECT_EQ(Positions(chosen), c.chosenAt) << c.closedBesides << " ricochet " << c.ricochet;
        EXPECT_EQ(spinner->ActiveCardLenght, c.length);
        // Every strip entry is a loot, and cards beyond the strip are hidden.
        for (LootSO* l : initializer->_lootsForSpin) EXPECT_NE(l, nullptr);
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->gameObject()->activeSelf(), static_cast<int>(i) < c.length);
        if (c.closedBesides == 3 && initializer->nearMiss()) {
            // The near miss sits right after the first target.
            EXPECT_EQ(initializer->_lootsForSpin[static_cast<size_t>(c.chosenAt[0] + 1)], initializer->nearMiss());
        }
    }
}

TEST_F(Roulette, TheThirtySeventhCardIntoTheZoneStartsTheFinalPhase) {
    StepFrames(3);
    Layout(12, content->Group("ClothGroup")->LootSO.back(), false);
    spinner->Arm();
    spinner->StartSpin(initializer->_lootSOToOpen, false);
    int steps = 0;
    while (!spinner->_isLittleSpinning && steps < 20000) {
        spinner->Step(0.02f);
        ++steps;
    }
    ASSERT_TRUE(spinner->_isLittleSpinning);
    EXPECT_EQ(spinner->zoneEntries(), 36);
    EXPECT_NEAR(spinner->_lerp, 0.26f, 1e-4);
    // Then it slows down to a stop and shines the card under the arrow.
    while (spinner->_isSpining && steps < 40000) {
        spinner->Step(0.02f);
        ++steps;
    }
    EXPECT_FALSE(spinner->_isSpining);
    EXPECT_TRUE(spinner->_isShineAnimation);
    EXPECT_NE(spinner->_selectedCard, nullptr);
}

// The skip may land in the short wait before the scheduled finish: the roulette still ends
// once, with one close of the box and one reward panel.
TEST_F(Roulette, TheRouletteFinishesOnceWhateverAsksForIt) {
    StepFrames(3);
    LootSO* chosen = content->Group("ClothGroup")->LootSO[2];
    Layout(12, chosen, false);
    initializer->StartAction();
    StepFrames(40);  // the spin has started
    ASSERT_TRUE(spinner->_isSpining);
    for (int i = 0; i < 20000 && spinner->_isSpining; ++i) spinner->Step(0.02f);
    ASSERT_FALSE(spinner->_isSpining);  // the finish is due in 0.25 s
    spinner->OnFinish();                // the skip completes now
    StepFrames(30);
    spinner->OnFinish();  // and once more
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(rewards.opened.size(), 1u);
    EXPECT_EQ(rewards.opened[0], chosen);
    EXPECT_FALSE(spinner->_roulette->activeSelf());
    EXPECT_TRUE(logs().Contains("The roulette has already finished"));
    // A skip before the spin starts ends it too, and the spin never starts afterwards.
    spinner->_roulette->SetActive(true);
    initializer->StartAction();
    spinner->OnFinish();
    StepFrames(60);
    EXPECT_FALSE(spinner->_isSpining);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(rewards.opened.size(), 2u);
}

// Held until its filler is full, the skip ends the roulette; let go early, it starts over.
TEST_F(Roulette, TheSkipEndsTheRouletteOnlyWhenHeldToTheEnd) {
    StepFrames(3);
    Layout(12, content->Group("ClothGroup")->LootSO[4], false);
    initializer->StartAction();
    StepFrames(40);
    auto* skip = GameObject::Create("Skip")->AddComponent<SpinnerSkip>();
    skip->_spinner = spinner;
    skip->_fillSpeed = 2;  // half a second to fill
    engine::Input::SetMouseButton(0, true);
    StepFrame();
    skip->Press();
    StepFrames(15);
    engine::Input::SetMouseButton(0, false);
    StepFrames(2);
    EXPECT_EQ(skip->_timerLerp, 0);
    EXPECT_FALSE(skip->_isTimerStart);
    EXPECT_EQ(closes, 0);
    engine::Input::SetMouseButton(0, true);
    StepFrame();
    skip->Press();
    StepFrames(40);
    engine::Input::SetMouseButton(0, false);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards.opened.size(), 1u);
    StepFrames(30);  // the spin's own end finds the roulette finished
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace Tolvern
