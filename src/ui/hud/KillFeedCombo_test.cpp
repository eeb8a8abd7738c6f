#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "support/EngineTest.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/hud/KillInfo.h"
#include "ui/hud/SkullAppear.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// --- kill feed

template <class Row>
GameObject* MakeRow() {
    GameObject* go = GameObject::Create("Row");
    auto* row = go->AddComponent<Row>();
    row->_rectTransform = go->AddComponent<engine::RectTransform>();
    row->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    row->_lifeTime = 2;
    row->_hideDuration = 0.5f;
    row->_hideTime = 0.5f;
    auto* plate = GameObject::Create("Victim")->AddComponent<KillInfoDeadTMP>();
    plate->_deadName = plate->gameObject()->AddComponent<engine::Text>();
    plate->_deadBackground = plate->gameObject()->AddComponent<engine::RectTransform>();
    row->_victimCharacter = plate;
    return go;
}

class KillFeedTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("TestCharacterRow", [] { return MakeRow<CharacterKillInfo>(); });
        engine::Templates::Register("TestTurretRow", [] { return MakeRow<TurretKillInfo>(); });
        auto* go = GameObject::Create("Feed");
        go->SetActive(false);
        feed = go->AddComponent<KillInfoField>();
        feed->_charactersKillInfo._prefab = engine::Template("TestCharacterRow");
        feed->_charactersKillInfo._count = 2;
        feed->_turretsKillInfo._prefab = engine::Template("TestTurretRow");
        feed->_turretsKillInfo._count = 2;
        go->SetActive(true);
        feed->EnableInfo();
    }
    Character* Make(const char* name) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        auto* c = go->AddComponent<Character>();
        c->_playerInfo.playerName = name;
        return c;
    }
    float Height(size_t k) const { return feed->Row(k)->_rectTransform->anchoredPosition.y; }
    float Alpha(size_t k) const { return feed->Row(k)->_canvasGroup->alpha; }
    KillInfoField* feed = nullptr;
};

// The death event: a character's kill counts for the killer and gets a row naming both; a
// death with no killer gets a turret row; a killer of another kind adds nothing.
TEST_F(KillFeedTest, DeathsBecomeCharacterOrTurretRows) {
    Character* killer = Make("Ann");
    Character* victim = Make("Bo");
    victim->_killer = killer;
    feed->UIShowKill(victim);
    ASSERT_EQ(feed->RowCount(), 1u);
    EXPECT_EQ(killer->KillsAmount, 1);
    EXPECT_NE(dynamic_cast<CharacterKillInfo*>(feed->Row(0)), nullptr);
    auto* plate = dynamic_cast<KillInfoDeadTMP*>(feed->Row(0)->_victimCharacter);
    EXPECT_EQ(plate->_deadName->text(), "<sprite index=0>Bo");
    EXPECT_FLOAT_EQ(plate->_deadBackground->sizeDelta.y, 15.6f);
    EXPECT_FLOAT_EQ(plate->_deadBackground->sizeDelta.x, plate->_deadName->preferredWidth() + 14);

    victim->_killer = nullptr;
    feed->UIShowKill(victim);
    ASSERT_EQ(feed->RowCount(), 2u);
    EXPECT_NE(dynamic_cast<TurretKillInfo*>(feed->Row(1)), nullptr);

    Character* other = Make("Cy");
    victim->_killer = static_cast<ITargetable*>(other);
    feed->PauseAdding();
    feed->UIShowKill(victim);
    EXPECT_EQ(feed->RowCount(), 2u) << "paused: the character row is dropped";
    victim->_killer = nullptr;
    feed->UIShowKill(victim);
    EXPECT_EQ(feed->RowCount(), 3u) << "turret rows come while paused";
}

// Two kills in one frame stack 18 below each other; the second waits at its hide time until
// the first has faded and the list has slid up, then goes the same way.
TEST_F(KillFeedTest, RowsLeaveOneAtATimeSlidingUp) {
    Character* victim = Make("Bo");
    feed->AddTurretKill(victim);
    feed->AddTurretKill(victim);
    EXPECT_FLOAT_EQ(Height(0), 0);
    EXPECT_FLOAT_EQ(Height(1), -18);
    StepFrames(60 * 2 + 2);  // the first reaches 0 and goes; the second waits at its hide time
    ASSERT_EQ(feed->RowCount(), 1u);
    EXPECT_FLOAT_EQ(feed->Row(0)->Time(), 0.5f);
    EXPECT_TRUE(feed->IsSliding());
    EXPECT_LT(Height(0), 0);
    StepFrames(16);  // a slide takes a quarter second
    EXPECT_FALSE(feed->IsSliding());
    EXPECT_FLOAT_EQ(Height(0), 0);
    StepFrames(15);
    EXPECT_LT(Alpha(0), 1) << "allowed to go, it fades";
    StepFrames(20);
    EXPECT_EQ(feed->RowCount(), 0u);
}

TEST_F(KillFeedTest, APausedFeedKeepsItsLastRowAndClearingReturnsRowsToTheirPools) {
    Character* killer = Make("Ann");
    Character* victim = Make("Bo");
    feed->AddCharacterKill(killer, victim);
    feed->AddTurretKill(victim);
    feed->PauseAdding();
    StepFrames(60 * 3);
    ASSERT_EQ(feed->RowCount(), 1u);
    EXPECT_FLOAT_EQ(feed->Row(0)->Time(), 0.5f) << "one row on a paused feed waits";
    EXPECT_FLOAT_EQ(Alpha(0), 1);
    const int turretsFree = feed->_turretsKillInfo.Count();
    const int charactersFree = feed->_charactersKillInfo.Count();
    feed->DisableInfo();
    EXPECT_EQ(feed->RowCount(), 0u);
    EXPECT_EQ(feed->_turretsKillInfo.Count(), turretsFree + 1);
    EXPECT_EQ(feed->_charactersKillInfo.Count(), charactersFree);
    feed->AddTurretKill(victim);
    EXPECT_EQ(feed->RowCount(), 0u) << "a cleared feed refuses rows";
}

// --- combo

class ComboTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("Combo");
        go->SetActive(false);
        combo = go->AddComponent<Combo>();
        combo->_comboTime = 1;
        combo->_speedToHide = 1;
        combo->_countKill_T = GameObject::Create("Count")->AddComponent<engine::Text>();
        combo->_kill_T = GameObject::Create("Kill")->AddComponent<engine::Text>();
        combo->_localizationText = GameObject::Create("Text")->AddComponent<engine::Text>();
        auto* skullsObject = GameObject::Create("Skulls");
        skullsObject->SetActive(false);
        skulls = skullsObject->AddComponent<SkullAppear>();
        for (int i = 0; i < 5; ++i) {
            auto* slot = GameObject::Create("Slot");
            skulls->_rectTransforms.push_back(slot->transform());
            skulls->_skullImages.push_back(slot->AddComponent<engine::Image>());
        }
        for (auto& p : pictures) skulls->_skullsType.push_back(&p);
        skullsObject->SetActive(true);
        combo->_skullAppear = skulls;
        go->SetActive(true);
        StepFrame();
    }
    int ActiveSlots() const {
        int n = 0;
        for (auto* t : skulls->_rectTransforms) n += t->gameObject()->activeSelf();
        return n;
    }
    engine::Sprite pictures[3]{engine::Sprite("a"), engine::Sprite("b"), engine::Sprite("c")};
    Combo* combo = nullptr;
    SkullAppear* skulls = nullptr;
};

// Quick kills: nothing on the first, then double, triple, ultra and rampage with 2 to 5 skulls;
// the fifth and sixth displays upgrade the skull picture.
TEST_F(ComboTest, QuickKillsClimbTheTextsAndSkulls) {
    struct Step {
        const char* word;
        int skulls;
        int picture;
    } steps[] = {{"double", 2, 0}, {"triple", 3, 0}, {"ultra", 4, 0}, {"rampage", 5, 0},
                 {"rampage", 5, 1}, {"rampage", 5, 2}, {"rampage", 5, 2}};
    combo->Kill();
    EXPECT_EQ(combo->Alpha(), 0);
    EXPECT_EQ(combo->TextAppearPlays(), 0);
    for (const Step& s : steps) {
        StepFrames(6);
        combo->Kill();
        EXPECT_NE(combo->_countKill_T->text().find(s.word), std::string::npos) << combo->_countKill_T->text();
        EXPECT_EQ(ActiveSlots(), s.skulls) << s.word;
        EXPECT_EQ(skulls->ShownPicture(0), &pictures[s.picture]) << s.word;
    }
    EXPECT_EQ(combo->Alpha(), 1);
}

// A kill after the window drained starts a new streak that shows nothing until its second kill.
TEST_F(ComboTest, AStreakEndsWhenTheWindowDrains) {
    combo->Kill();
    combo->Kill();
    StepFrames(70);
    EXPECT_EQ(combo->ComboCount(), 0);
    EXPECT_FALSE(combo->IsActive());
    combo->Kill();
    EXPECT_EQ(combo->TextAppearPlays(), 1);
    EXPECT_EQ(combo->ComboCount(), 1);
    combo->Kill();
    EXPECT_EQ(combo->TextAppearPlays(), 2);
}

// A death clears the streak and ends its window: a kill soon after starts one window at the
// normal pace, which the old one does not cut short.
TEST_F(ComboTest, ADeathEndsTheWindowSoTheNextStreakRunsItsFullLength) {
    combo->Kill();
    combo->Kill();
    StepFrames(36);
    combo->ClearCombo();
    EXPECT_FALSE(combo->IsActive());
    EXPECT_FLOAT_EQ(combo->Window(), 1);
    combo->Kill();
    combo->Kill();
    StepFrames(40);  // past the old window's end, within the new one's
    EXPECT_EQ(combo->ComboCount(), 2);
    EXPECT_NEAR(combo->Window(), 1 - 39 / 60.0f, 1e-3) << "one window draining at the normal pace";
    StepFrames(25);
    EXPECT_EQ(combo->ComboCount(), 0);
    EXPECT_EQ(combo->Alpha(), 0);
}

}  // namespace
