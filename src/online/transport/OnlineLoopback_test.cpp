// A client links to the loopback peer over TCP and UDP the way the online scene does: first
// bind over TCP, who-am-I probes over UDP until answered, the second bind with the answer, then
// snapshots over both links raise the hub's events in order.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback/LoopbackPeer.h"
#include "online/messages/ClientMessages.h"
#include "online/transport/OnlineTestScene.h"
#include "online/transport/PeerMsgTCPClient.h"
#include "online/transport/SnapshotDispatch.h"
#include "online/transport/UDPClientCon.h"
#include "support/EngineTest.h"

namespace Tolvern::Online {
namespace {

using namespace std::chrono_literals;
using namespace Tolvern::Online::testing;

class OnlineLoopbackTest : public engine::testing::EngineTest {};

TEST_F(OnlineLoopbackTest, AClientLinksOverBothTransportsAndHearsSnapshotsInOrder) {
    loopback::LoopbackPeer peer;
    Hubs hubs;
    const std::uint32_t peerId = 41;

    PeerMsgTCPClient tcp("127.0.0.1", peer.TcpPort());
    tcp.OnConnect.Add([&] {
        PeerMessages::PeerMessageContainer bind;
        auto b = bind.MutablePeerBind();
        b.SetPeerId(peerId);
        b.SetReservationId("res-1");
        tcp.SendMsg(bind, true);
    });
    tcp.Connect();
    ASSERT_TRUE(tcp.IsConnected());

    auto* go = engine::GameObject::Create("udp");
    go->SetActive(false);
    auto* udp = go->AddComponent<UDPClientCon>();
    udp->_host = "127.0.0.1";
    udp->_port = peer.UdpPort();
    udp->_eventHub = hubs.proto;
    // The scene's wiring of the answer: the second bind over TCP, and the end of the probing.
    udp->_onPeerWhoAmI.AddListener([&](const Messages::IMessage& m) {
        const auto& who = dynamic_cast<const PeerMessages::PeerWhoAmI&>(m);
        PeerMessages::PeerMessageContainer bind;
        auto b = bind.MutablePeerBind();
        b.SetPeerId(peerId);
        b.SetHost(who.Host());
        b.SetPort(who.Port());
        tcp.SendMsg(bind, true);
        udp->StopSendWhoAmI();
    });
    go->SetActive(true);

    // The gateway client's per-frame step on the TCP side.
    SnapshotBuffer tcpSnapshot;
    auto frame = [&] {
        tcp.ReceiveMessages([&](PeerMessages::PeerMessageContainer& m) {
            if (m.MessageCase() != PeerMessages::PeerMessageContainer::MessageOneofCase::PeerMessage) return;
            SnapshotDispatch::Dispatch(hubs.proto, tcpSnapshot, m.PeerMessage()->PayloadBytes(), "");
        });
        tcp.Writer()->SendMessages();
        StepFrame();
        std::this_thread::sleep_for(2ms);
    };

    auto frameUntil = [&](auto done) {
        auto until = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < until) frame();
    };
    frameUntil([&] { return peer.TcpFrames().size() >= 2; });
    auto binds = peer.TcpFrames();
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_EQ(binds[0].peer_bind().peer_id(), peerId);
    EXPECT_EQ(binds[0].peer_bind().reservation_id(), "res-1");
    EXPECT_EQ(binds[1].peer_bind().port(), static_cast<std::uint32_t>(udp->LocalPort()));
    EXPECT_EQ(binds[1].peer_bind().host(), "127.0.0.1");
    EXPECT_EQ(peer.WhoAmIAnswered(), 1);

    // Snapshots over TCP, then over UDP.
    peer.SendFrame(loopback::LoopbackPeer::Envelope(SnapshotBytes({HelloFor(2), Spawn(2)})));
    frameUntil([&] { return hubs.seen.size() >= 2; });
    peer.SendDatagram(loopback::LoopbackPeer::Envelope(SnapshotBytes({Position(2, 4)})).SerializePartialAsString());
    frameUntil([&] { return hubs.seen.size() >= 3; });
    EXPECT_EQ(hubs.seen, (std::vector<std::string>{"hello 2", "spawn 2", "position 2 4"}));

    // Probing stopped with the answer.
    StepFrames(130);
    EXPECT_EQ(peer.Datagrams().size(), 1u);
}

}  // namespace
}  // namespace Tolvern::Online
