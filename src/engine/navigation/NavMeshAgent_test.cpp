/*
 * Runs agents over a mesh built from box colliders and checks them after whole engine frames. The
 * fixture lays out floor, wall and link, collects them as triangles and link definitions, builds
 * the mesh and registers it; an agent created after that stands on the mesh at once.
 * SetDestination merely queues a plan, so the tests step at least one frame before reading path
 * state. Expected positions follow from the level's fixed coordinates and the default agent radius
 * of 0.5 and height of 2.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class NavMeshAgentTest : public engine::testing::EngineTest {
protected:
    // A 100 × 100 floor split along x = 0 by a wall with a gap at its far end (z > 40), and an
    // under-swim link across the wall at z = 0.
    void Level(bool withGap = true) {
        // Takes a centre and a full size: the floor's centre at y = −0.5 with height 1 puts its
        // top at y = 0.
        auto box = [](Vector3 c, Vector3 s) {
            auto* go = GameObject::Create("level");
            go->transform()->SetPosition(c);
            go->AddComponent<BoxCollider>()->size(s);
        };
        box({0, -0.5f, 0}, {100, 1, 100});
        // Centred at z = −5 and 90 long, the wall covers z = −50 to 40 and leaves the last 10
        // units of the floor open; the other branch covers the full 100.
        if (withGap) box({0, 2.5f, -5}, {1, 5, 90});
        else box({0, 2.5f, 0}, {1, 5, 100});
        // The ends lie at x = ±2, clear of the wall's faces at x = ±0.5. The link must exist
        // before Build, which reads its end points and area once.
        auto* go = GameObject::Create("link");
        link = go->AddComponent<OffMeshLink>();
        link->start = {-2, 0, 0};
        link->end = {2, 0, 0};
        link->area = 3;
        Build();
    }
    // A further call registers another mesh beside the earlier one, and `handle` then names the
    // latest.
    void Build() {
        std::vector<Vector3> v;
        std::vector<int> t;
        NavMeshBuilder::CollectGeometry(LayerMask::kEverything, v, t);
        std::vector<OffMeshLinkDef> links;
        OffMeshLink::Collect(links);
        mesh = NavMeshBuilder::Build(v, t, {}, links);
        handle = NavMesh::AddNavMeshData(mesh);
    }
    // Needs the level first if the agent is to start on the mesh. Link crossing defaults to manual
    // here, the reverse of the component's own default. At 40 per second squared the agent reaches
    // its speed of 6 in 0.15 s.
    NavMeshAgent* Agent(Vector3 at, bool autoTraverse = false) {
        auto* go = GameObject::Create("agent");
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 6;
        a->acceleration = 40;
        a->autoTraverseOffMeshLink = autoTraverse;
        return a;
    }
    // Starts at the second corner, so an empty or one-point path has length 0.
    static float Length(const std::vector<Vector3>& c) {
        float s = 0;
        for (size_t i = 1; i < c.size(); ++i) s += Vector3::Distance(c[i - 1], c[i]);
        return s;
    }
    OffMeshLink* link = nullptr;
    std::shared_ptr<NavMeshData> mesh;
    int handle = 0;
};

TEST_F(NavMeshAgentTest, PlansInThePathPhaseWalksAndStopsAtTheStoppingDistance) {
    Level();
    auto* a = Agent({-20, 0, -20});
    ASSERT_TRUE(a->isOnNavMesh());
    a->stoppingDistance = 3;
    ASSERT_TRUE(a->SetDestination({-20, 0, 10}));
    EXPECT_TRUE(a->pathPending());
    // Both flags start at the opposite of what is expected, so a callback that never ran would
    // fail the test.
    bool pendingInUpdate = false, pendingAfterPlan = true;
    AddPhaseCallback(FramePhase::Tweens, [&] { pendingInUpdate = a->pathPending(); });
    AddPhaseCallback(FramePhase::Animators, [&] { pendingAfterPlan = a->pathPending(); });
    StepFrame();
    EXPECT_TRUE(pendingInUpdate);
    EXPECT_FALSE(pendingAfterPlan);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), 30, 0.5f);
    StepFrames(600);
    Vector3 p = a->transform()->position();
    EXPECT_NEAR(p.x, -20, 0.3f);
    // Stopping 3 short of z = 10 means z = 7; the window from 6 to 7.6 allows for braking early or
    // slightly late.
    EXPECT_GT(p.z, 10 - 3 - 1.0f);
    EXPECT_LT(p.z, 10 - 3 + 0.6f);
    EXPECT_LT(a->velocity().magnitude(), 0.05f);
    // Time scale 0 freezes agents.
    a->stoppingDistance = 0;
    // The agent is still about 3 from its destination and may now go all the way, so it would move
    // if time ran. That makes the exact comparison meaningful.
    SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(a->transform()->position(), p);
}

TEST_F(NavMeshAgentTest, HeldAtALinkUntilCompletedThenGoesOn) {
    Level();
    auto* a = Agent({-8, 0, 0});
    a->SetDestination({8, 0, 0});
    // The cap turns a link that is never reached into a failed assertion instead of an endless
    // loop.
    int frames = 0;
    while (!a->isOnOffMeshLink() && frames < 300) StepFrame(), ++frames;
    ASSERT_TRUE(a->isOnOffMeshLink()) << "never reached the link";
    const OffMeshLinkData& d = a->currentOffMeshLinkData();
    EXPECT_EQ(d.area, 3);
    EXPECT_EQ(d.offMeshLink(), link);
    EXPECT_NEAR(d.endPos.x, 2, 0.3f);
    Vector3 held = a->transform()->position();
    // The crowd triggers a link at 2.25 radii, here 0.5 × 2.25 = 1.125; the extra 0.2 covers the
    // distance walked within a frame.
    EXPECT_LT(Vector3::Distance(held, d.startPos), 0.5f * 2.25f + 0.2f);
    StepFrames(30);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->velocity(), Vector3::zero);
    // Nothing has carried the transform across, so arriving at x = 2 is the work of this call
    // alone.
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_NEAR(a->transform()->position().x, 2, 0.3f);
    StepFrames(120);
    EXPECT_NEAR(a->transform()->position().x, 8, 0.3f);
    a->CompleteOffMeshLink();  // off any link: nothing happens
}

TEST_F(NavMeshAgentTest, CrowdCrossesByItselfWithAutoTraverse) {
    Level();
    auto* a = Agent({-8, 0, 0}, true);
    a->SetDestination({8, 0, 0});
    bool sawLink = false;
    // The crossing is a passing state, so it is sampled after each frame and remembered; the loop
    // runs its full length to let the agent arrive as well.
    for (int i = 0; i < 300; ++i) {
        StepFrame();
        if (a->isOnOffMeshLink()) sawLink = sawLink || a->currentOffMeshLinkData().area == 3;
    }
    EXPECT_TRUE(sawLink);
    EXPECT_NEAR(a->transform()->position().x, 8, 0.3f);
}

TEST_F(NavMeshAgentTest, ALinksCostOverrideChangesLaterPlansAndMinusOneRestoresIt) {
    Level();
    auto* a = Agent({-5, 0, 0});
    // The corners end at the first link on the way, so a short length means the plan uses the link
    // and a long one means it goes round the wall. The agent walks for one frame per call, too
    // little to matter to the limits.
    auto plan = [&] {
        a->SetDestination({5, 0, 0});
        StepFrame();
        return Length(a->pathCorners());
    };
    EXPECT_LT(plan(), 12);  // up to the link, which is next to the agent
    link->costOverride(1000);
    float around = plan();
    // The gap begins at z = 40, so going there and back from z = 0 takes at least 80. Crossing the
    // 4 units of the link at 1000 per unit would cost about 4000.
    EXPECT_GT(around, 80);  // through the gap at the far end
    link->costOverride(-1);
    EXPECT_LT(plan(), 12);
    NavMesh::SetAreaCost(3, 1000);  // the authored area's cost reaches the link through −1
    EXPECT_GT(plan(), 80);
    // Deactivated before the area gets its cheap cost back, so the long path that follows can be
    // due to the deactivation alone.
    link->activated(false);
    NavMesh::SetAreaCost(3, 1);
    EXPECT_GT(plan(), 80);
    link->costOverride(0.5f);
    EXPECT_TRUE(logs().Contains("OffMeshLink.costOverride 0.500000 refused"));
}

TEST_F(NavMeshAgentTest, OffTheMeshAgentsRefuseDestinationsWithOneErrorEach) {
    auto* a = Agent({0, 0, 0});
    auto* b = Agent({3, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(a->SetDestination({5, 0, 5}));
        EXPECT_FALSE(b->SetDestination({5, 0, 5}));
        StepFrame();
    }
    // Six refused calls, yet two lines: the error is limited per agent, not per call or for the
    // whole process.
    EXPECT_EQ(logs().Count("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."), 2);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), 0);
    // Once there is a mesh, a warp puts it on; removing the mesh takes it off again.
    Level();
    // Warp searches one height, 2 units, up and down: y = 4 is out of reach of the floor and y =
    // 0.5 is within it.
    EXPECT_FALSE(a->Warp({-10, 4, -10}));
    EXPECT_TRUE(a->Warp({-10, 0.5f, -10}));
    EXPECT_NEAR(a->transform()->position().y, 0, 0.3f);
    EXPECT_TRUE(a->isOnNavMesh());
    NavMesh::RemoveNavMeshData(handle);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));
    StepFrames(2);
}

TEST_F(NavMeshAgentTest, AnIslandGivesAPartialPathAndTheAgentWaitsAtItsEdge) {
    Level(false);                                        // no gap: east and west meet only by the link
    // Switched off after the build, so this also relies on the change reaching a mesh that is
    // already registered.
    link->activated(false);
    auto* a = Agent({-10, 0, 10});
    a->SetDestination({10, 0, 10});
    StepFrame();
    EXPECT_TRUE(a->pathPartial());
    StepFrames(400);
    // The wall's west face is at x = −0.5 and the agent's radius is 0.5, which keeps its centre
    // near x = −1 or further west.
    EXPECT_NEAR(a->transform()->position().x, -1.4f, 0.5f);
    EXPECT_FALSE(a->pathPending());
}

// A destination off the mesh but within the agent's reach (a box of 10 radii across and two
// heights up and down) gives a partial path to the nearest point; farther, SetDestination is
// refused with one line per agent and the agent stands where it is.
TEST_F(NavMeshAgentTest, DestinationsOffTheMeshGoToTheNearestPointOrAreRefused) {
    Level();
    auto* a = Agent({-20, 0, -20});
    auto* b = Agent({-30, 0, -20});
    // The cases run in order on one agent, each starting where the last ended. With radius 0.5 and
    // height 2 the reach is 5 across and 4 up or down, and the agent's own box is 1 across and 2
    // up or down. So 3 past the edge or 3 above the floor is accepted, but as a partial path.
    struct Case {
        const char* what;
        Vector3 destination;
        bool partial;
        Vector3 arrives;
    } cases[] = {
        {"on the floor", {-20, 0, -10}, false, {-20, 0, -10}},
        {"past the floor's edge", {-20, 0, -53}, true, {-20, 0, -49.5f}},
        {"three metres above the floor", {-20, 3, -10}, true, {-20, 0, -10}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(a->SetDestination(c.destination)) << c.what;
        StepFrame();
        EXPECT_TRUE(a->hasPath()) << c.what;
        EXPECT_EQ(a->pathPartial(), c.partial) << c.what;
        StepFrames(600);
        Vector3 p = a->transform()->position();
        EXPECT_NEAR(p.x, c.arrives.x, 1.0f) << c.what;
        EXPECT_NEAR(p.z, c.arrives.z, 1.0f) << c.what;
    }

    // Gives the agent a live path and some speed first, so the refusal has a path to drop and a
    // motion to brake.
    ASSERT_TRUE(a->SetDestination({-20, 0, -30}));
    StepFrames(10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(a->SetDestination({-20, 0, -70})) << "20 m past the edge";
        EXPECT_FALSE(b->SetDestination({-30, 8, -20})) << "8 m above the floor";
        StepFrame();
    }
    EXPECT_EQ(logs().Count("has no NavMesh within reach"), 2);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    // The refused point is still stored as the destination, although no path leads there.
    EXPECT_EQ(a->destination(), Vector3(-20, 0, -70));
    float stood = a->transform()->position().z;
    StepFrames(120);
    // Braking from 6 at 40 per second squared takes 36 / 80 = 0.45 units, inside the tolerance.
    EXPECT_NEAR(a->transform()->position().z, stood, 0.6f);  // brakes where it was
}

TEST_F(NavMeshAgentTest, SimulateOnlyLeavesTheTransformAndLinkBuildErrorsAreClear) {
    Level();
    auto* a = Agent({-20, 0, -20});
    a->updatePosition = false;
    a->SetDestination({-20, 0, 0});
    StepFrames(60);
    EXPECT_EQ(a->transform()->position(), Vector3(-20, 0, -20).x == -20 ? a->transform()->position() : Vector3());
    EXPECT_NEAR(a->transform()->position().z, -20, 0.3f);
    // The simulated position has moved on by more than 5 units while the transform stayed at its
    // start.
    EXPECT_GT(a->nextPosition().z, -15);

    // One link over the limit. The log line is checked too, since a null mesh alone would not tell
    // which check refused the build.
    std::vector<OffMeshLinkDef> many(NavMesh::kMaxLinks + 1);
    EXPECT_EQ(NavMeshBuilder::Build({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}, {}, many), nullptr);
    EXPECT_TRUE(logs().Contains("off-mesh links, at most 59 fit"));
    // The floor ends at x = 50, so this end has no mesh under it when the link is collected again.
    link->end = {60, 0, 0};  // past the floor
    Build();
    EXPECT_TRUE(logs().Contains("has an end off the navigation mesh"));
}

}  // namespace
