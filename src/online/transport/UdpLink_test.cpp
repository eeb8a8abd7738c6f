/*
 * Runs UDPClientCon as a component in a stepped engine, with a LoopbackPeer playing the server.
 * MakeLink enables the component, frames are stepped by hand, and the results are read from the
 * peer's datagrams, the hub's record in `hubs.seen` and the log. Engine time moves only with the
 * stepped frames, while datagrams travel in real time, so the tests combine frame counts with
 * short sleeps and deadlines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback/LoopbackPeer.h"
#include "online/transport/OnlineTestScene.h"
#include "online/transport/UDPClientCon.h"
#include "support/EngineTest.h"
#include "support/Hex.h"

namespace Tolvern::Online {
namespace {

using engine::testing::FromHex;
using namespace std::chrono_literals;
using namespace Tolvern::Online::testing;

class UdpLinkTest : public engine::testing::EngineTest {
protected:
    loopback::LoopbackPeer peer;

    UDPClientCon* MakeLink(ProtoEventHub* hub, const std::string& host = "127.0.0.1") {
        auto* go = engine::GameObject::Create("udp");
        // The object stays inactive while host, port and hub are filled in, because activating it
        // runs OnEnable, which connects with those values at once.
        go->SetActive(false);
        auto* link = go->AddComponent<UDPClientCon>();
        link->_host = host;
        link->_port = peer.UdpPort();
        link->_eventHub = hub;
        go->SetActive(true);
        return link;
    }
    // Steps one frame and leaves the worker time to complete a waiting receive.
    void Frame() {
        StepFrame();
        std::this_thread::sleep_for(5ms);
    }
    // Steps frames until `done` holds (or a generous time is up); false if it never did.
    template <class Pred>
    bool StepUntil(Pred done, std::chrono::milliseconds limit = 5s) {
        auto until = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
        }
        return true;
    }
    // Builds what the server sends: the containers become snapshot bytes, which then travel as the
    // payload of a peer envelope.
    std::string Envelope(const std::vector<ServerMessages::ServerMessageContainer>& containers) {
        return loopback::LoopbackPeer::Envelope(SnapshotBytes(containers)).SerializePartialAsString();
    }
};

TEST_F(UdpLinkTest, ProbesAtOnceThenEverySecondOfScaledTimeUntilStopped) {
    // Without answers from the peer, the number of datagrams depends on the probe timer alone.
    peer.SetAnswerWhoAmI(false);
    Hubs hubs;
    auto* link = MakeLink(hubs.proto);
    ASSERT_TRUE(peer.WaitForDatagrams(1, 500ms)) << "the first probe leaves when the link is enabled";
    EXPECT_EQ(engine::testing::ToHex(peer.Datagrams()[0].bytes), "1A 00");
    EXPECT_EQ(peer.UdpClient().port, link->LocalPort());
    EXPECT_TRUE(logs().Contains("UDP at Port: " + std::to_string(link->LocalPort())));

    // 50 frames stay short of the 1000 ms between probes; the 12 after them, 62 in all, pass it.
    StepFrames(50);
    EXPECT_FALSE(peer.WaitForDatagrams(2, 50ms));
    StepFrames(12);
    EXPECT_TRUE(peer.WaitForDatagrams(2, 500ms));

    SetTimeScale(0);
    StepFrames(180);
    EXPECT_FALSE(peer.WaitForDatagrams(3, 50ms)) << "scaled time stands still";
    SetTimeScale(1);
    link->StopSendWhoAmI();
    StepFrames(180);
    EXPECT_FALSE(peer.WaitForDatagrams(3, 50ms)) << "stopped during the wait";
    // The stop flag is still set, so the new loop ends at its first test, before any send.
    link->SendWhoAmI();  // a loop started after the stop sends nothing
    EXPECT_FALSE(peer.WaitForDatagrams(3, 50ms));
}

TEST_F(UdpLinkTest, DatagramsAreHandedOverOneAFrameInOrder) {
    Hubs hubs;
    auto* link = MakeLink(hubs.proto);
    std::vector<std::string> answers;
    link->_onPeerWhoAmI.AddListener([&](const Messages::IMessage& m) {
        // A cast to a reference throws std::bad_cast for another message type, so a wrong argument
        // cannot pass unnoticed.
        const auto& who = dynamic_cast<const PeerMessages::PeerWhoAmI&>(m);
        answers.push_back(who.Host() + ":" + std::to_string(who.Port()));
    });
    ASSERT_TRUE(peer.WaitForDatagrams(1));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    // The answer carries the address the peer saw as the sender, which on loopback is the link's
    // own local port.
    EXPECT_EQ(answers[0], "127.0.0.1:" + std::to_string(link->LocalPort()));

    peer.SendDatagram(Envelope({Spawn(3), Position(3, 7)}));
    peer.SendDatagram(Envelope({HelloFor(3)}));
    std::this_thread::sleep_for(20ms);  // both are in the socket now
    ASSERT_TRUE(StepUntil([&] { return !hubs.seen.empty(); }));
    // Both containers of the first datagram are dispatched in one frame, while the hello, already
    // waiting in the socket, has to wait for a later one.
    EXPECT_EQ(hubs.seen, (std::vector<std::string>{"spawn 3", "position 3 7"})) << "one datagram a frame";
    long long firstFrame = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return hubs.seen.size() == 3; }));
    EXPECT_EQ(hubs.seen.back(), "hello 3");
    EXPECT_GT(engine::Time::frameCount(), firstFrame);
    EXPECT_TRUE(logs().Contains("UDP: PlayerSpawn"));
    EXPECT_TRUE(logs().Contains("UDP: Hello"));
    auto spawnLine = logs().Find("UDP: PlayerSpawn");
    auto positionLine = logs().Find("UDP: PlayerPosition");
    ASSERT_TRUE(spawnLine && positionLine);
    EXPECT_EQ(spawnLine->frame, positionLine->frame);
}

TEST_F(UdpLinkTest, DatagramsThatAreNotSoundSnapshotsAreRejected) {
    Hubs hubs;
    MakeLink(hubs.proto);
    ASSERT_TRUE(peer.WaitForDatagrams(1));
    // One datagram is handed over per frame, so these two frames give the answer to the first
    // probe time to pass before the cases begin.
    Frame();
    Frame();
    // 300 is above SnapshotDispatch::kMaxContainers (256), so the snapshot is dropped whole and
    // not one of its spawns reaches the hub.
    std::vector<ServerMessages::ServerMessageContainer> tooMany(300, Spawn(1));
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"empty datagram", "", "Unknown msg: None"},
        {"bind over UDP", FromHex("0A 02 08 01"), "Unknown msg: PeerBind"},
        {"repeated field", FromHex("1A 04 10 01 10 02"), "!= (Parameter 'receiveBytes.Length')"},
        {"payload that is no snapshot", loopback::LoopbackPeer::Envelope(FromHex("0A 05 22")).SerializePartialAsString(),
         "InvalidProtocolBufferException"},
        {"snapshot over the cap", Envelope(tooMany), "Snapshot of 300 messages dropped"},
        {"bytes that are no envelope", FromHex("FF FF"), "InvalidProtocolBufferException"},
    };
    for (const auto& c : cases) {
        peer.SendDatagram(c.bytes);
        EXPECT_TRUE(StepUntil([&] { return logs().Contains(c.line); })) << c.name;
    }
    EXPECT_TRUE(hubs.seen.empty());
    // The link still takes the next sound datagram.
    peer.SendDatagram(Envelope({Spawn(9)}));
    ASSERT_TRUE(StepUntil([&] { return !hubs.seen.empty(); }));
    EXPECT_EQ(hubs.seen, (std::vector<std::string>{"spawn 9"}));
}

TEST_F(UdpLinkTest, OnlyTheServerIsHeard) {
    Hubs hubs;
    auto* link = MakeLink(hubs.proto);
    ASSERT_TRUE(peer.WaitForDatagrams(1));
    Frame();
    Frame();
    loopback::Endpoint client{"127.0.0.1", link->LocalPort()};
    peer.SendDatagramFromStranger(Envelope({Spawn(66)}), client);
    peer.SendDatagramFromStranger(Envelope({Spawn(67)}), client);
    peer.SendDatagram(Envelope({Spawn(5)}));
    ASSERT_TRUE(StepUntil([&] { return !hubs.seen.empty(); }));
    // One more frame gives a stranger's spawn, had it been let through, the chance to show up.
    Frame();
    EXPECT_EQ(hubs.seen, (std::vector<std::string>{"spawn 5"}));
    EXPECT_EQ(link->DroppedFromStrangers(), 2);
    // Two datagrams were dropped and counted, but the log line is written once, so a flood from
    // elsewhere does not fill the log.
    EXPECT_EQ(logs().Count("dropped (not the server 127.0.0.1:" + std::to_string(peer.UdpPort()) + ")"), 1);
}

TEST_F(UdpLinkTest, HostNamesResolveToTheFirstIPv4Address) {
    Hubs hubs;
    auto* link = MakeLink(hubs.proto, "localhost");
    EXPECT_EQ(link->ServerEndpoint().address, "127.0.0.1");
    EXPECT_TRUE(peer.WaitForDatagrams(1));

    EXPECT_THROW(ChooseServerEndpoint("::1", 5), engine::ArgumentException);
    // A host without an IPv4 address fails the enable step: no socket, no probing.
    auto* none = MakeLink(hubs.proto, "::1");
    // A local port of 0 shows that no socket was opened: the exception left OnEnable before the
    // probe loop could start.
    EXPECT_EQ(none->LocalPort(), 0);
    EXPECT_TRUE(logs().Contains("Unable to retrieve address from specified host name."));
    StepFrames(3);
    // The one datagram already there is the first link's probe, and three frames are too few for
    // its second.
    EXPECT_FALSE(peer.WaitForDatagrams(2, 50ms));
    EXPECT_EQ(UDPClientCon::GetIPEndPointFromHostName("127.0.0.1", 7, true).port, 7);
}

TEST_F(UdpLinkTest, TheMessageSequenceStartsAgainWithTheGame) {
    // A value other than 0 is needed to see the reset that RegisterStatics adds take effect.
    UDPClientCon::MsgSequence = 41;
    engine::Engine::Reset();
    EXPECT_EQ(UDPClientCon::MsgSequence, 0u);
}

TEST_F(UdpLinkTest, DestroyingTheLinkNeverHangsOnItsSocket) {
    Hubs hubs;
    auto* link = MakeLink(hubs.proto);
    Frame();  // a receive is in flight now
    auto start = std::chrono::steady_clock::now();
    engine::Object::Destroy(link->gameObject());
    StepFrame();
    // Teardown must not wait for the pending receive to complete, as the peer may never send
    // again.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Sent after the destruction: the hub is still there, but nothing may be dispatched to it any
    // more.
    peer.SendDatagram(Envelope({Spawn(1)}));
    StepFrames(3);
    EXPECT_TRUE(hubs.seen.empty());
}

}  // namespace
}  // namespace Tolvern::Online
