/*
 * Drives the event hubs with hand-built containers and serialised snapshots, and checks which
 * events come out, with which values and in which order. Single containers go straight to
 * HandleMessage, while snapshots go through SnapshotDispatch::Dispatch, which parses them and
 * hands their containers on. Listeners write what they receive as short texts, so one vector
 * comparison covers both values and order. Each test builds its own Hubs, so the recorded list
 * starts empty.
 */
#include <gtest/gtest.h>

#include "online/transport/OnlineTestScene.h"
#include "online/transport/SnapshotDispatch.h"
#include "support/EngineTest.h"
#include "support/Hex.h"

namespace Tolvern::Online {
namespace {

using namespace Tolvern::Online::testing;
using Case = ServerMessages::ServerMessageContainer::MessageOneofCase;

class EventHubTest : public engine::testing::EngineTest {};

TEST_F(EventHubTest, EveryCaseRaisesItsEventWithItsView) {
    Hubs hubs;
    auto* e = hubs.events;
    std::vector<std::string> got;
    auto note = [&](std::string s) { got.push_back(std::move(s)); };
    e->OnPlayerDespawn.AddListener([&](std::uint32_t id) { note("despawn " + std::to_string(id)); });
    e->OnPlayerDisconnect.AddListener([&](std::uint32_t id) { note("disconnect " + std::to_string(id)); });
    e->OnPlayerStateChanged.AddListener([&](const Interfaces::IPlayerStateChanged& s) {
        note("state " + std::to_string(s.PlayerId()) + " " + std::to_string(s.State()));
    });
    e->OnPlayerDamage.AddListener([&](const Interfaces::IPlayerDamage& d) {
        note("damage " + std::to_string(d.TargetPlayerId()) + " " + std::to_string(static_cast<int>(d.Damage())));
    });
    e->OnPaintLine.AddListener([&](const Interfaces::IPaintLine& l) {
        note("line " + std::to_string(static_cast<int>(l.EndPos().z)));
    });
    e->OnProjectileSpawn.AddListener([&](const Interfaces::IProjectileSpawn& p) {
        note("shot " + std::to_string(p.OwnerPlayerId()) + " " + std::to_string(static_cast<int>(p.Velocity().y)));
    });
    // No container below carries these events; a count still at zero at the end shows that no case
    // is wired to one of them by mistake.
    int untouched = 0;
    e->OnTurretSync.AddListener([&](const Interfaces::ITurretSync&) { ++untouched; });
    e->OnTowerSync.AddListener([&](const Interfaces::ITowerSync&) { ++untouched; });
    e->OnNetworkLatency.AddListener([&](const std::string&) { ++untouched; });

    ServerMessages::ServerMessageContainer c;
    // One container serves all cases. Clearing it first drops the previous case, so a fill that
    // sets nothing leaves the case None.
    auto run = [&](auto fill) {
        c.ClearMessage();
        fill();
        hubs.proto->HandleMessage(c);
    };
    run([&] { c.MutablePlayerDespawn().SetPlayerId(4); });
    run([&] {
        auto d = c.MutableDisconnect();
        d.SetPlayerId(5);
        // The reason does not reach the listener: the event carries the bare id, hence the note
        // "disconnect 5".
        d.SetReason(ServerMessages::DisconnectReason::Ban);
    });
    run([&] {
        auto s = c.MutablePlayerStateChanged();
        s.SetPlayerId(6);
        s.SetState(23);
    });
    run([&] {
        auto d = c.MutablePlayerDamage();
        // The two ids differ on purpose: a view that swapped them would give "damage 1 12" instead
        // of "damage 7 12".
        d.SetAttackerPlayerId(1);
        d.SetTargetPlayerId(7);
        d.SetDamage(12);
    });
    run([&] { c.MutablePaintLine().SetEndPos({0, 0, 9}); });
    run([&] {
        auto p = c.MutableProjectileSpawn();
        p.SetOwnerPlayerId(8);
        p.SetVelocity({0, 3, 0});
    });
    // Ping and the empty container after it have no handler, so they add no note and leave a log
    // line instead.
    run([&] { c.MutablePing(); });
    run([] {});
    EXPECT_EQ(got, (std::vector<std::string>{"despawn 4", "disconnect 5", "state 6 23", "damage 7 12", "line 9",
                                             "shot 8 3"}));
    EXPECT_TRUE(logs().Contains("UnknownMsg: Ping"));
    EXPECT_TRUE(logs().Contains("UnknownMsg: None"));
    EXPECT_EQ(untouched, 0);
}

TEST_F(EventHubTest, ASnapshotGoesOutInOrderAndAThrowingListenerEndsOnlyItsContainer) {
    Hubs hubs;
    int spawnListenersDone = 0;
    hubs.events->OnPlayerSpawn.AddListener([&](const Interfaces::IPlayerSpawn& s) {
        if (s.PlayerId() == 2) throw std::runtime_error("spawner broke on 2");
        ++spawnListenersDone;
    });
    hubs.events->OnPlayerPosition.AddListener([&](const Interfaces::IPlayerPosition&) {
        // Holds for both positions: spawn 1 raises the count to 1, and spawn 2 throws before the
        // increment, so it is still 1 when position 2 arrives.
        EXPECT_EQ(spawnListenersDone, 1) << "the spawn's consequences exist before the position is handled";
    });
    SnapshotBuffer snapshot;
    auto bytes = SnapshotBytes({Spawn(1), Position(1, 5), Spawn(2), Position(2, 6)});
    int handed = SnapshotDispatch::Dispatch(hubs.proto, snapshot, engine::testing::Bytes(bytes), "");
    // Four containers go in and the throwing spawn is not counted, 4 - 1 = 3. Its text is still in
    // `seen`, because the listener added by Hubs recorded it.
    EXPECT_EQ(handed, 3);
    EXPECT_EQ(hubs.seen, (std::vector<std::string>{"spawn 1", "position 1 5", "spawn 2", "position 2 6"}));
    EXPECT_TRUE(logs().Contains("spawner broke on 2"));

    // The listener's error itself leaves HandleMessage.
    EXPECT_THROW(hubs.proto->HandleMessage(Spawn(2)), std::runtime_error);
}

TEST_F(EventHubTest, OversizedOrBrokenSnapshotsDispatchNothing) {
    Hubs hubs;
    SnapshotBuffer snapshot;
    // 256 + 1 = 257 containers, the smallest count that is refused. All of them are dropped, not
    // just the one over the limit.
    std::vector<ServerMessages::ServerMessageContainer> many(SnapshotDispatch::kMaxContainers + 1, Spawn(1));
    auto big = SnapshotBytes(many);
    EXPECT_EQ(SnapshotDispatch::Dispatch(hubs.proto, snapshot, engine::testing::Bytes(big), ""), 0);
    EXPECT_TRUE(logs().Contains("Snapshot of 257 messages dropped (at most 256)"));
    // The payload ends before the length it announces, so parsing throws before a container
    // reaches the hub.
    auto broken = engine::testing::FromHex("0A 05 22 03");
    EXPECT_THROW(SnapshotDispatch::Dispatch(hubs.proto, snapshot, engine::testing::Bytes(broken), ""),
                 engine::InvalidProtocolBufferException);
    EXPECT_TRUE(hubs.seen.empty());
    // An empty payload is a snapshot with no containers.
    EXPECT_EQ(SnapshotDispatch::Dispatch(hubs.proto, snapshot, {}, ""), 0);
}

}  // namespace
}  // namespace Tolvern::Online
