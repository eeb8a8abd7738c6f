/*
 * Drives PeerMsgTCPClient over a real socket against a LoopbackPeer on the same machine, in both
 * directions of the length-prefixed stream. Bytes sent by the peer are collected by calling
 * ReceiveMessages until enough messages have come; messages queued by the client are looked at as
 * frames on the peer's side after SendMessages. The error cases pin down what is left after a
 * fault: whether the link is still connected, what stays in the queue, and what is logged or
 * printed. The fixture's waits run against a deadline, so a lost message shows as a failed
 * expectation and not as a hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <asio/ip/tcp.hpp>

#include "loopback/LoopbackPeer.h"
#include "online/transport/PeerMsgTCPClient.h"
#include "support/EngineTest.h"
#include "support/Hex.h"

namespace Tolvern::Online {
namespace {

using engine::testing::FromHex;
using namespace std::chrono_literals;
using Container = PeerMessages::PeerMessageContainer;

class TcpLinkTest : public engine::testing::EngineTest {
protected:
    loopback::LoopbackPeer peer;

    std::unique_ptr<PeerMsgTCPClient> Connected() {
        auto link = std::make_unique<PeerMsgTCPClient>("127.0.0.1", peer.TcpPort());
        // Must come before Connect, because Open copies the timeout into the new socket. 500 ms
        // stays well under the 2 s bound of the broken-input test, which the default of 2000 ms
        // would not.
        link->SetReadTimeout(500ms);
        link->Connect();
        EXPECT_TRUE(link->IsConnected());
        // A connect can complete on this side before the peer has accepted it, so the peer is
        // waited for as well before a test sends through it.
        EXPECT_TRUE(peer.WaitForTcpClient());
        return link;
    }
    // Receives until `count` messages came or the time is up.
    static std::vector<Container> ReceiveAtLeast(PeerMsgTCPClient& link, std::size_t count) {
        // A single receive call can bring several messages, so the result may hold more than
        // `count`; after 3 s it may hold fewer, so callers check the size before indexing.
        std::vector<Container> got;
        auto until = std::chrono::steady_clock::now() + 3s;
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            link.ReceiveMessages([&](Container& m) { got.push_back(m); });
            std::this_thread::sleep_for(1ms);
        }
        return got;
    }
    // Waits until bytes are waiting on the link (or a generous time is up).
    static void WaitForData(PeerMsgTCPClient& link) {
        auto until = std::chrono::steady_clock::now() + 3s;
        // One waiting byte is enough to end this loop, so the frame it belongs to may still be
        // incomplete.
        while (!link.Client()->DataAvailable() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    }
    static Container Bind(std::uint32_t id) {
        Container c;
        c.MutablePeerBind().SetPeerId(id);
        return c;
    }
};

TEST_F(TcpLinkTest, ReceivesWholeFramesHoweverTheBytesArrive) {
    auto link = Connected();
    ::PeerMessages::PeerMessageContainer bind, answer;
    bind.mutable_peer_bind()->set_peer_id(9);
    answer.mutable_peer_who_am_i()->set_host("127.0.0.1");
    answer.mutable_peer_who_am_i()->set_port(4000);
    // A bind, an empty frame (the empty message) and a who-am-I answer.
    std::string stream = loopback::LoopbackPeer::Frame(bind) + FromHex("00 00") + loopback::LoopbackPeer::Frame(answer);

    auto check = [&](const std::vector<Container>& got, const std::string& how) {
        // A failed ASSERT leaves only this lambda: it keeps the indexing below in range, while the
        // loop over the split points goes on.
        ASSERT_EQ(got.size(), 3u) << how;
        EXPECT_EQ(got[0].PeerBind()->PeerId(), 9u) << how;
        // A zero length is a whole frame and is delivered as a message with no case set, not
        // skipped.
        EXPECT_EQ(got[1].MessageCase(), Container::MessageOneofCase::None) << how;
        EXPECT_EQ(got[2].PeerWhoAmI()->Port(), 4000u) << how;
    };
    // All together: one receive call hands over all three, in order.
    peer.SendTcp(stream);
    WaitForData(*link);
    std::vector<Container> got;
    // Called once, without a retry, so the drain loop inside ReceiveMessages has to deliver the
    // three by itself.
    link->ReceiveMessages([&](Container& m) { got.push_back(m); });
    check(got, "coalesced");

    // Split at every byte, the second part a moment later.
    for (std::size_t at = 1; at < stream.size(); ++at) {
        // Sending from a thread lets the receive loop meet the first part during the 3 ms pause.
        // With `at` = 1 that part is half of the two-byte length. The join has to come before the
        // next round, because the thread uses `stream` and `at` by reference.
        std::thread sender([&] { peer.SendTcpSplit(stream, {at}, 3ms); });
        auto parts = ReceiveAtLeast(*link, 3);
        sender.join();
        check(parts, "split at " + std::to_string(at));
    }
    EXPECT_TRUE(link->IsConnected());
}

TEST_F(TcpLinkTest, SendsTheQueueAsFramesInOrderOncePerFlush) {
    auto link = Connected();
    link->SendMsg(Bind(1), true);
    link->SendMsg(Bind(2), false);  // unreliable goes over this link too, in order
    link->SendMsg(Bind(3), true);
    EXPECT_FALSE(peer.WaitForTcpFrames(1, 50ms)) << "nothing leaves before the flush";
    link->Writer()->SendMessages();
    ASSERT_TRUE(peer.WaitForTcpFrames(3));
    auto frames = peer.TcpFrames();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frames[i].peer_bind().peer_id(), static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(link->Writer()->QueuedCount(), 0u);

    // A forced write bypasses the queue; on a closed stream it only says so.
    link->SendMsg(Bind(7), true);
    // Message 6 arrives as the fourth frame although 7 was queued before it, and 7 is still the
    // one message counted as queued.
    link->Writer()->ForceWrite(Bind(6));
    ASSERT_TRUE(peer.WaitForTcpFrames(4));
    EXPECT_EQ(peer.TcpFrames()[3].peer_bind().peer_id(), 6u);
    EXPECT_EQ(link->Writer()->QueuedCount(), 1u);
    link->Client()->Close();
    ::testing::internal::CaptureStdout();
    link->Writer()->ForceWrite(Bind(5));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't write server msg\n");
}

// The envelope of a PeerMessage whose container serialises to exactly `size` bytes.
Container EnvelopeOfSize(std::size_t size) {
    // The payload cannot be longer than its container, so the search starts at `size` and shrinks
    // until the field overhead fits too. A step usually takes one byte off, but two where a varint
    // length gets shorter (16384 needs three bytes, 16383 two), so a size can be stepped over. The
    // result is then an empty container, which the caller's size asserts catch.
    for (std::size_t payload = size; payload > 0; --payload) {
        Container c;
        auto m = c.MutablePeerMessage();
        m.SetSequence(0);
        m.SetChecksum(0);
        m.SetPayload(std::string(payload, 'x'));
        if (static_cast<std::size_t>(c.CalculateSize()) == size) return c;
    }
    return {};
}

TEST_F(TcpLinkTest, TheLargestFrameCrossesAndALargerOneIsRefusedWithTheStreamInStep) {
    auto link = Connected();
    // 32767 is 0x7FFF, the largest length that leaves the top bit of the two-byte prefix clear.
    // 32768 is 0x8000, which sets it, and the reader refuses such a prefix as well.
    Container largest = EnvelopeOfSize(32767), tooBig = EnvelopeOfSize(32768);
    ASSERT_EQ(largest.CalculateSize(), 32767);
    ASSERT_EQ(tooBig.CalculateSize(), 32768);

    link->SendMsg(largest, true);
    link->SendMsg(tooBig, true);
    link->SendMsg(Bind(5), true);
    // The throw does not cut the flush short: message 5 still goes out, directly behind the
    // largest one. The refused message is not kept for another try, so the queue ends empty.
    EXPECT_THROW(link->Writer()->SendMessages(), NetworkMessageWriteException);
    ASSERT_TRUE(peer.WaitForTcpFrames(2));
    auto frames = peer.TcpFrames();
    EXPECT_EQ(frames[0].peer_message().payload().size(), largest.PeerMessage()->Payload().size());
    EXPECT_EQ(frames[1].peer_bind().peer_id(), 5u) << "the rest of the queue went, in step";
    EXPECT_EQ(link->Writer()->QueuedCount(), 0u);

    // And the other way.
    peer.SendFrame(largest.Proto());
    auto got = ReceiveAtLeast(*link, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].Equals(largest));
}

TEST_F(TcpLinkTest, BrokenInputClosesOrSkipsWithoutDecodingGarbage) {
    struct Case {
        const char* name;
        std::string bytes;
        bool closeAfter;
        // True where the frame is complete and only its body fails to parse, because the stream
        // then stands at the start of the next frame. After a bad length or an unfinished frame no
        // boundary is known, and the link is closed.
        bool linkSurvives;
    } cases[] = {
        {"length with the top bit set", FromHex("80 00") + std::string(8, '\x08'), false, false},
        {"peer closes mid-frame", FromHex("00 05 08"), true, false},
        {"peer falls silent mid-frame", FromHex("00 05 08"), false, false},
        {"body that is no envelope", FromHex("00 01 0F"), false, true},
    };
    for (const auto& c : cases) {
        // Each case needs its own link, since three of the four leave theirs disconnected.
        auto link = Connected();
        peer.SendTcp(c.bytes);
        if (c.closeAfter) peer.CloseTcpClient();
        WaitForData(*link);
        // WaitForData ends at the first byte; this pause gives the remaining bytes, or the peer's
        // close, time to arrive.
        std::this_thread::sleep_for(5ms);
        int delivered = 0;
        auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(link->ReceiveMessages([&](Container&) { ++delivered; }), NetworkMessageReadException) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << c.name << ": a silent peer must not hold the link";
        EXPECT_EQ(delivered, 0) << c.name;
        EXPECT_EQ(link->IsConnected(), c.linkSurvives) << c.name;
        if (c.linkSurvives) {
            // A good frame sent after the bad one shows that reading goes on at the right byte.
            peer.SendFrame(Bind(8).Proto());
            auto got = ReceiveAtLeast(*link, 1);
            ASSERT_EQ(got.size(), 1u) << c.name;
            EXPECT_EQ(got[0].PeerBind()->PeerId(), 8u) << c.name;
        }
    }
}

TEST_F(TcpLinkTest, ConnectFailuresAreLoggedAndReported) {
    int freePort;
    {
        asio::io_context io;
        // Port 0 lets the system pick a free port. The acceptor closes at the end of this block,
        // so nothing listens there and the connect below is refused.
        asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        freePort = a.local_endpoint().port();
    }
    PeerMsgTCPClient nowhere("127.0.0.1", freePort);
    int failed = 0, connected = 0;
    nowhere.onConnectionFail.Add([&] { ++failed; });
    nowhere.OnConnect.Add([&] { ++connected; });
    nowhere.Connect();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(connected, 0);
    EXPECT_FALSE(nowhere.IsConnected());
    EXPECT_TRUE(logs().Contains("Fail to connect 127.0.0.1:" + std::to_string(freePort) + ", Exception: Connection refused"));
    nowhere.SendMsg(Bind(1), true);  // no queue before a connect: dropped with a line
    EXPECT_TRUE(logs().Contains("is not connected; message dropped"));

    // A throwing OnConnect handler counts as a failed connect, though the socket is up.
    PeerMsgTCPClient link("127.0.0.1", peer.TcpPort());
    int linkFailed = 0;
    // The exception travels through Raise into the catch block of Connect, which logs it and
    // raises onConnectionFail but leaves the open socket alone.
    link.OnConnect.Add([] { throw std::runtime_error("handler broke"); });
    link.onConnectionFail.Add([&] { ++linkFailed; });
    link.Connect();
    EXPECT_EQ(linkFailed, 1);
    EXPECT_TRUE(logs().Contains("Fail to connect 127.0.0.1:" + std::to_string(peer.TcpPort()) + ", Exception: handler broke"));
    EXPECT_TRUE(link.IsConnected());
}

TEST_F(TcpLinkTest, ThePreSharedKeyIsASettingAndNeverLogged) {
    const char* key = "k3yFromTheSettingNotTheSources000";
    setenv("TOLVERN_ONLINE_PSK", key, 1);
    PeerMsgTCPClient link("127.0.0.1", 1);
    // Unset before the check, so the key must have been taken while the link was being built.
    unsetenv("TOLVERN_ONLINE_PSK");
    EXPECT_EQ(link.Data().psk, key);
    link.Connect();  // fails: port 1
    // The failure line has to be in the log first; without it, the absence of the key would prove
    // nothing.
    EXPECT_TRUE(logs().Contains("Fail to connect"));
    EXPECT_FALSE(logs().Contains(key));
    EXPECT_TRUE(PeerMsgTCPClient("127.0.0.1", 1).Data().psk.empty());
}

TEST_F(TcpLinkTest, AFailedWriteKeepsItsMessagesQueued) {
    auto link = Connected();
    peer.ResetTcpClient();
    std::this_thread::sleep_for(20ms);
    int throws = 0;
    // Writes after a reset can still succeed until the system reports the error, so a message is
    // queued and flushed each round until one flush throws.
    for (int i = 0; i < 50 && throws == 0; ++i) {
        link->SendMsg(Bind(static_cast<std::uint32_t>(i)), true);
        try {
            link->Writer()->SendMessages();
        } catch (const NetworkMessageWriteException& e) {
            ++throws;
            EXPECT_NE(e.msg().find("peerBind"), std::string::npos);
        }
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(throws, 1);
    std::size_t kept = link->Writer()->QueuedCount();
    EXPECT_GE(kept, 1u);
    EXPECT_FALSE(link->IsConnected());
    // The stream is no longer writable: reported on the standard output, the queue kept.
    ::testing::internal::CaptureStdout();
    // With the link down, a further flush prints a line instead of throwing, so only the first
    // failure reaches the caller as an exception.
    link->Writer()->SendMessages();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't write server msg\n");
    EXPECT_EQ(link->Writer()->QueuedCount(), kept);
}

}  // namespace
}  // namespace Tolvern::Online
