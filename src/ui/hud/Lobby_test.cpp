/*
 * Drives the lobby in scenes built by the fixture, from a roster of character doubles to the slots
 * they fill. Some tests run the whole timed sequence through PrepareController and step frames by
 * hand; others call PrepareCharacters, the name bar or the background directly. Arrivals are
 * observed from outside, by counting the slots that no longer wait, so a window has to be current
 * before that count is taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "scenes/MatchHud.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"
#include "ui/PrepareController.h"
#include "ui/hud/Lobby.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::testing::MatchCharacterDouble;

class LobbyTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        roster = root->AddComponent<CharactersController>();
        prepare = Scenes::BuildLobby(root, "Lobby", 3);
        prepare->_charactersController = roster;
        // Records when the preparation ended; doneAt stays at -1 until the event is raised.
        prepare->_onPrepareDone.AddListener([this] { doneAt = engine::Time::time(); });
    }
    // Replaces the roster with teams numbered from 0, each character on an object of its own and
    // listed under its own team.
    void Roster(int teams, int perTeam) {
        roster->CurrentCharacters.clear();
        for (int t = 0; t < teams; ++t)
            for (int i = 0; i < perTeam; ++i) {
                auto* c = GameObject::Create("C")->AddComponent<MatchCharacterDouble>();
                c->team = static_cast<Team>(t);
                roster->CurrentCharacters[c->team].push_back(c);
            }
    }
    // Needs a current window, so it may be called only after one has been picked. Each filled slot
    // adds 1 through the bool.
    int Filled() const {
        int n = 0;
        for (auto& team : prepare->_prepareCharacters->CurrentWindow()->Teams)
            for (PrepareCharacter* slot : team.Characters) n += !slot->IsEmpty();
        return n;
    }
    GameObject* root = nullptr;
    CharactersController* roster = nullptr;
    PrepareController* prepare = nullptr;
    float doneAt = -1;
};

// Four teams of three over 7 s: twelve arrivals, each gap within 0..1 s, the lobby on
// throughout, the caller released at the last arrival and the lobby gone a delay later.
TEST_F(LobbyTest, CharactersArriveOneByOneAtRandomGapsThenTheLobbyCloses) {
    Roster(4, 3);
    prepare->_prepareDuration = 7;
    prepare->_afterConnectionDelay = 0.5f;
    auto lobby = prepare->ShowPrepareAsync();
    EXPECT_TRUE(prepare->IsEnabled() && prepare->_prepareCanvas->activeSelf());
    EXPECT_EQ(Filled(), 0);
    std::vector<float> arrivals;
    int filled = 0;
    // The cap of 840 frames ends the loop if the lobby never completes; at 60 frames a second that
    // is 14 s, twice the set duration.
    for (int i = 0; i < 60 * 14 && !lobby.IsCompleted(); ++i) {
        StepFrame();
        // A frame gives at most one entry however many slots it fills, so the count of twelve
        // below also proves that no two arrivals shared a frame.
        if (Filled() > filled) {
            filled = Filled();
            arrivals.push_back(engine::Time::time());
        }
    }
    ASSERT_TRUE(lobby.IsCompleted());
    ASSERT_EQ(arrivals.size(), 12u);
    float last = 0;
    for (float at : arrivals) {
        // The first gap is counted from time 0, and two frames of slack allow for stepping. After
        // the loop `last` holds the final arrival, which the closing delay is measured from.
        EXPECT_LE(at - last, 1.0f + 2 / 60.0f);
        last = at;
    }
    EXPECT_TRUE(prepare->IsEnabled()) << "the full lobby stays a moment";
    // Completion of the task and the done event are separate moments: the task ends with the last
    // arrival, the event only after the delay.
    EXPECT_LT(doneAt, 0);
    // At 60 frames a second, 35 frames are about 0.58 s, just past the delay of 0.5 s.
    StepFrames(35);
    EXPECT_FALSE(prepare->IsEnabled() || prepare->_prepareCanvas->activeSelf());
    EXPECT_NEAR(doneAt - last, 0.5f, 0.05f);
}

// A team count with no window: one error naming it, and the caller goes on without a lobby.
TEST_F(LobbyTest, ATeamCountWithoutAWindowIsNamedAndTheMatchGoesOn) {
    Roster(5, 2);
    auto lobby = prepare->ShowPrepareAsync();
    EXPECT_TRUE(lobby.IsCompleted());
    EXPECT_EQ(logs().Count("No window for teams: 5"), 1);
    EXPECT_FALSE(prepare->IsEnabled());
}

// Removal matches the character itself, not merely its team: a teammate who never arrived frees no
// slot.
TEST_F(LobbyTest, ARemovedArrivalGoesBackToWaitingOnlyIfItArrived) {
    Roster(2, 3);
    PrepareCharacters* lobby = prepare->_prepareCharacters;
    ASSERT_TRUE(lobby->Init(2, 3));
    ICharacter* first = roster->CurrentCharacters[Team::Team1][0];
    ICharacter* second = roster->CurrentCharacters[Team::Team1][1];
    lobby->AddPlayer(first);
    EXPECT_EQ(Filled(), 1);
    lobby->RemovePlayer(second);
    EXPECT_EQ(Filled(), 1);
    lobby->RemovePlayer(first);
    EXPECT_EQ(Filled(), 0);
    // A second Init on the same window with two characters for three slots: the mismatch is
    // reported, not refused.
    lobby->Init(2, 2);
    EXPECT_TRUE(logs().Contains("Wrong Characters list, given 2, has 3"));
}

// The name bar fits itself to the name each time it is enabled, shows the flag through its
// material and keeps the player's outline until it is disabled.
TEST_F(LobbyTest, TheInfoBarFitsTheNameAndCarriesTheFlag) {
    PrepareCharacter* slot = prepare->_prepareCharacters->_2teams->Teams[0].Characters[0];
    auto* bar = dynamic_cast<PrepareInfoBar*>(slot->_characterInfo);
    ASSERT_NE(bar, nullptr) << "the scene's slots carry the name bar";
    prepare->Enable(true);
    ASSERT_TRUE(prepare->_prepareCharacters->Init(2, 3));
    GameObject* go = bar->gameObject();
    ASSERT_FALSE(go->activeSelf()) << "a waiting slot hides its bar";
    // Activation runs the fitting with an empty name, so width 0 leaves only the constant margins.
    go->SetActive(true);
    EXPECT_EQ(bar->_backgroundTransform->localScale(), engine::Vector3(0.067f, 1, 0.0345f)) << "no name";
    EXPECT_EQ(bar->_flagTransform->localPosition(), engine::Vector3(0.06f, 0.026f, 0));

    engine::Texture2D texture(4, 2);
    engine::Sprite flag("Flag");
    flag.textureObject = &texture;
    // The bar is switched off and on around the new name because it is fitted only when enabled.
    go->SetActive(false);
    bar->SetPlayerInfo(&flag, "Valentina");
    go->SetActive(true);
    const float w = bar->_name->preferredWidth();
    // A zero width would let the comparisons below pass on the margins alone.
    ASSERT_GT(w, 0);
    EXPECT_EQ(bar->_name->text(), "Valentina");
    EXPECT_EQ(bar->_backgroundTransform->localScale(), engine::Vector3(w / 10 + 0.067f, 1, 0.0345f));
    EXPECT_EQ(bar->_flagTransform->localPosition(), engine::Vector3(w * 0.5f + 0.06f, 0.026f, 0));
    ASSERT_NE(bar->_flag2->material(), nullptr);
    EXPECT_EQ(bar->_flag2->material()->GetTexture("_FlagTex").get(), &texture);
    // The earlier texture must survive a call without a flag.
    bar->SetPlayerInfo(nullptr, "NoFlag");  // no flag sprite: the name alone changes
    EXPECT_EQ(bar->_flag2->material()->GetTexture("_FlagTex").get(), &texture);

    bar->ShowOutline();
    EXPECT_TRUE(bar->_outline2->activeSelf());
    bar->HideOutline();
    EXPECT_TRUE(bar->_outline2->activeSelf()) << "only the bar's disabling hides it";
    go->SetActive(false);
    EXPECT_FALSE(bar->_outline2->activeSelf());
}

// The royal battle's window has its own background: the team planes as every window's, and a
// backdrop and single planes it can colour by team.
TEST_F(LobbyTest, TheRoyalBattleBackgroundColoursItsBackdropAndOnePlane) {
    auto* background = dynamic_cast<BR_PrepareBackground*>(prepare->_prepareCharacters->_10teams->_background);
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->_planeRenderers.size(), 10u);
    // The expected colours come from the same palette entry that the calls look up, so the test
    // doesn't depend on which colours were drawn.
    const InnerOuterColors& second = ColorHolder::RandomizedTeam(1).Prepare;
    ASSERT_NE(background->_bgRenderer->material(), nullptr);
    ASSERT_NE(background->_planeRenderers[4]->material(), nullptr);
    background->SetBackGroundColor(1);
    EXPECT_EQ(background->_bgRenderer->material()->GetColor("_Color"), second.InnerColor);
    // Team and plane differ on purpose: swapped arguments would colour plane 1 and leave plane 4
    // unchanged.
    background->SetBackGroundColor(1, 4);
    auto plane = background->_planeRenderers[4]->material();
    EXPECT_EQ(plane->GetColor("_InnerColor"), second.InnerColor);
    EXPECT_EQ(plane->GetColor("_OuterColor"), second.OuterColor);
    // Ten planes have indices 0 to 9, so these two calls try one step past each end.
    background->SetBackGroundColor(1, 10);  // no such plane: nothing changes
    background->SetBackGroundColor(1, -1);
    EXPECT_EQ(dynamic_cast<BR_PrepareBackground*>(prepare->_prepareCharacters->_2teams->_background), nullptr);
}

}  // namespace
