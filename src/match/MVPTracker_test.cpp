/*
 * Tests who holds the MVP badge after kills, a match start and the removal of a team. Make builds
 * listed characters with chosen kill counts, Kill reports a death to the tracker, and Badge reads
 * the flag on a character's bar. Holder and badge are checked separately because they can differ:
 * a match start clears the holder and leaves the badge on.
 */
#include "match/MVPTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/InfoBar.h"
#include "engine/scene/GameObject.h"
#include "match/LevelController.h"
#include "match/Targets.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class MVPTrackerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tracker = GameObject::Create("MVP")->AddComponent<MVPTracker>();
        // Awake switches the tracker off, so it has to be enabled after AddComponent for its
        // handlers to do anything.
        tracker->SetEnabled(true);
    }
    // A listed character of `team` with an overhead bar; its objects stay inactive so only
    // the fields the tracker reads are in play.
    Character* Make(const std::string& name, Team team, int kills) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        auto* c = go->AddComponent<Character>();
        c->_team = team;
        c->KillsAmount = kills;
        auto* barGo = GameObject::Create(name + " bar");
        barGo->SetActive(false);
        c->_infoBar = barGo->AddComponent<InfoBar>();
        // FindNewMVP walks this list, so the order of the Make calls decides who wins a tie.
        Targets::_().Characters().Add(c);
        return c;
    }
    // `victim` died by `killer`'s hand.
    void Kill(Character* killer, Character* victim) {
        // The tracker takes the killer from the victim and ignores its first argument, so this
        // field must be set before the call.
        victim->_killer = killer;
        tracker->TryChangeMvp(killer, victim);
    }
    // Needs a character with a bar, which Make provides.
    static bool Badge(Character* c) { return c->InfoBar()->_isMVP; }

    MVPTracker* tracker = nullptr;
};

TEST_F(MVPTrackerTest, DisablesItselfWhenCreatedAndThenIgnoresKillsAndTeams) {
    auto* fresh = GameObject::Create("Fresh")->AddComponent<MVPTracker>();
    EXPECT_FALSE(fresh->enabled());
    Character* a = Make("A", Team::Team2, 3);
    Character* v = Make("V", Team::Team3, 0);
    // A has 3 kills, so an enabled tracker would make it the holder on this death. The null holder
    // below therefore shows that the handler did nothing.
    v->_killer = a;
    fresh->TryChangeMvp(v);
    fresh->OnTeamRemoved(Team::Team3);
    EXPECT_EQ(fresh->CurrentMvp(), nullptr);
    EXPECT_FALSE(Badge(a));
}

// The badge moves only to a killer with strictly more kills than its holder.
TEST_F(MVPTrackerTest, BadgeMovesOnlyToAKillerWithMoreKills) {
    Character* a = Make("A", Team::Team1, 0);
    Character* b = Make("B", Team::Team2, 0);
    Character* victim = Make("Victim", Team::Team3, 0);
    struct Step {
        Character* killer;
        int killerKills;
        Character* holder;
    } steps[] = {
        {a, 1, a},  // the first kill makes a holder
        {b, 1, a},  // as many kills: the holder keeps it
        {b, 2, b},  // one more: it moves
        {a, 2, b},
        {a, 3, a},
    };
    // The steps build on each other, because the holder carries over from one row to the next.
    // Kills are set outright, not added: in the fourth row a has 2 against b's 2 and gets nothing,
    // and in the fifth its 3 beats 2.
    for (const Step& s : steps) {
        s.killer->KillsAmount = s.killerKills;
        Kill(s.killer, victim);
        EXPECT_EQ(tracker->CurrentMvp(), s.holder) << s.killer->gameObject()->name() << " at " << s.killerKills;
        EXPECT_TRUE(Badge(s.holder));
        EXPECT_FALSE(Badge(s.holder == a ? b : a));
    }
}

TEST_F(MVPTrackerTest, DeathsWithoutACharacterKillerChangeNothing) {
    // Five kills and a place in the list are not enough, since a death without a killer starts no
    // search.
    Character* a = Make("A", Team::Team1, 5);
    Character* victim = Make("Victim", Team::Team3, 0);
    victim->_killer = nullptr;
    tracker->TryChangeMvp(victim);
    EXPECT_EQ(tracker->CurrentMvp(), nullptr);
    // A null victim fails the cast to ICauseOfDeath and ends the handler early.
    tracker->TryChangeMvp(static_cast<ICharacter*>(nullptr));
    EXPECT_EQ(tracker->CurrentMvp(), nullptr);
    EXPECT_FALSE(Badge(a));
}

// A new match forgets the holder but leaves its badge; the first kill of the match takes it.
TEST_F(MVPTrackerTest, MatchStartForgetsTheHolderAndLeavesItsBadge) {
    Character* a = Make("A", Team::Team1, 4);
    Character* b = Make("B", Team::Team2, 1);
    Character* victim = Make("Victim", Team::Team3, 0);
    Kill(a, victim);
    tracker->OnMatchStarted();
    EXPECT_EQ(tracker->CurrentMvp(), nullptr);
    EXPECT_TRUE(Badge(a));
    // With no holder the mark to beat is 0 again, so b's single kill suffices even though a has 4.
    // There is also nobody to take a badge from, which is why a keeps its own.
    Kill(b, victim);
    EXPECT_EQ(tracker->CurrentMvp(), b);
    EXPECT_TRUE(Badge(b));
    EXPECT_TRUE(Badge(a));
}

TEST_F(MVPTrackerTest, RemovedTeamHandsTheBadgeToTheFirstListedWithMostKills) {
    // OnTeamRemoved compares against this team, so it must be set before the removals below.
    LevelController::SetCurrentPlayerTeam(Team::Team1);
    Character* holder = Make("Holder", Team::Team2, 5);
    Character* none = Make("None", Team::Team1, 0);
    Character* first = Make("First", Team::Team3, 2);
    Character* second = Make("Second", Team::Team4, 2);
    Character* victim = Make("Victim", Team::Team1, 0);
    Kill(holder, victim);

    // The holder still in the match, or the player's own team leaving: no search.
    tracker->OnTeamRemoved(Team::Team3);
    EXPECT_EQ(tracker->CurrentMvp(), holder);
    holder->SetEnabled(false);
    tracker->OnTeamRemoved(Team::Team1);
    EXPECT_EQ(tracker->CurrentMvp(), holder);

    // Still listed, the old holder would win the search again with its 5 kills. Without it, First
    // and Second tie at 2 and the earlier one is kept, while None with 0 never beats the starting
    // value.
    Targets::_().Characters().Remove(holder);
    tracker->OnTeamRemoved(Team::Team2);
    EXPECT_EQ(tracker->CurrentMvp(), first);
    EXPECT_TRUE(Badge(first));
    EXPECT_FALSE(Badge(second));
    EXPECT_FALSE(Badge(none));
}

TEST_F(MVPTrackerTest, RemovedTeamWithoutAnyKillsLeftKeepsTheHolder) {
    LevelController::SetCurrentPlayerTeam(Team::Team1);
    Character* holder = Make("Holder", Team::Team2, 1);
    Character* victim = Make("Victim", Team::Team1, 0);
    Kill(holder, victim);
    // Only the victim with 0 kills is left in the list. The search finds nobody above 0 and leaves
    // the holder as it was.
    Targets::_().Characters().Remove(holder);
    holder->SetEnabled(false);
    tracker->OnTeamRemoved(Team::Team2);
    EXPECT_EQ(tracker->CurrentMvp(), holder);
}

}  // namespace
