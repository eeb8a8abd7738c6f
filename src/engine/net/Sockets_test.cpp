/*
 * Exercises name lookup, the UDP socket and the TCP client against real loopback sockets. Plain
 * asio sockets play the remote side, bound to port 0 so the system picks free ports and runs do
 * not collide. The UDP test follows a datagram in, a datagram out and a close with a receive
 * outstanding; the TCP test follows a connect, buffered reads, a silent peer and a refused
 * connection. Each step leans on the state left by the one before it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>

#include "engine/core/Exceptions.h"
#include "engine/net/Dns.h"
#include "engine/net/TcpClient.h"
#include "engine/net/UdpSocket.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Dns, NumericAddressesAndLocalhostResolve) {
    EXPECT_EQ(Dns::GetHostAddresses("127.0.0.1"), (std::vector<IpAddress>{{"127.0.0.1", false}}));
    EXPECT_EQ(Dns::GetHostAddresses("::1"), (std::vector<IpAddress>{{"::1", true}}));
    // What localhost maps to depends on the machine, so the test asks for a non-empty list without
    // repeats and names no address.
    auto local = Dns::GetHostAddresses("localhost");
    ASSERT_FALSE(local.empty());
    for (std::size_t i = 0; i < local.size(); ++i)
        for (std::size_t k = i + 1; k < local.size(); ++k) EXPECT_FALSE(local[i] == local[k]) << "deduplicated";
}

TEST(UdpSocket, ReceivesOnItsWorkerAndClosesWithAReceivePending) {
    UdpSocket socket;
    ASSERT_GT(socket.LocalPort(), 0);
    std::mutex m;
    std::condition_variable cv;
    std::string got;
    UdpEndpoint from;
    std::thread::id on;
    socket.SetReceiveHandler([&](const std::error_code& ec, std::span<const std::uint8_t> bytes, const UdpEndpoint& f) {
        // The handler runs on the socket's worker while the test thread waits, so the mutex guards
        // the captured variables.
        std::lock_guard lock(m);
        got.assign(bytes.begin(), bytes.end());
        from = f;
        on = std::this_thread::get_id();
        cv.notify_all();
    });
    ASSERT_TRUE(socket.BeginReceive());
    // Nothing has been sent yet, so the first receive is certain to be still pending.
    EXPECT_FALSE(socket.BeginReceive()) << "one receive at a time";

    asio::io_context io;
    asio::ip::udp::socket sender(io, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    sender.send_to(asio::buffer(std::string("hi")),
                   asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(socket.LocalPort())));
    {
        std::unique_lock lock(m);
        // The predicate covers a datagram that arrived before the wait began, as well as spurious
        // wake-ups.
        ASSERT_TRUE(cv.wait_for(lock, 2s, [&] { return !got.empty(); }));
    }
    EXPECT_EQ(got, "hi");
    EXPECT_EQ(from.port, sender.local_endpoint().port());
    EXPECT_NE(on, std::this_thread::get_id());

    // Send to the default remote.
    socket.Connect("127.0.0.1", sender.local_endpoint().port());
    const std::uint8_t out[] = {1, 2, 3};
    socket.Send(out, 3);
    std::array<char, 16> buf{};
    asio::ip::udp::endpoint src;
    EXPECT_EQ(sender.receive_from(asio::buffer(buf), src), 3u);
    EXPECT_EQ(src.port(), socket.LocalPort());
    EXPECT_THROW(socket.Connect("localhost", 1), SocketException) << "a numeric IPv4 address only";

    // Nobody sends after this, so the receive is still pending when Close has to abort it.
    ASSERT_TRUE(socket.BeginReceive());
    auto start = std::chrono::steady_clock::now();
    socket.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(socket.BeginReceive());
    EXPECT_THROW(socket.Send(out, 3), SocketException);
}

TEST(TcpClient, ReadsExactlyAndTimesOutOnASilentPeer) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    TcpClient client;
    client.SetReadTimeout(100ms);
    EXPECT_FALSE(client.Connected());
    // The connection completes before accept is called, because the system queues it on the
    // listening socket.
    client.Connect("127.0.0.1", acceptor.local_endpoint().port());
    asio::ip::tcp::socket server(io);
    acceptor.accept(server);
    EXPECT_TRUE(client.Connected());
    EXPECT_FALSE(client.DataAvailable());

    asio::write(server, asio::buffer(std::string("abcdef")));
    // DataAvailable does not wait, so the bytes get a moment to cross the loopback.
    std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(client.DataAvailable());
    std::uint8_t buf[8];
    client.ReadExact(buf, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "abcd");
    // Of six bytes four are gone; the remaining two are copied, then the 100 ms time-out ends the
    // wait for the other two.
    EXPECT_THROW(client.ReadExact(buf, 4), IOException) << "two bytes, then silence";
    EXPECT_FALSE(client.Connected());

    TcpClient refused;
    acceptor.close();
    // An accepted socket shares its listener's port, so this still names the port that has just
    // stopped listening.
    EXPECT_THROW(refused.Connect("127.0.0.1", server.local_endpoint().port()), SocketException);
    EXPECT_FALSE(refused.Connected());
}

}  // namespace
}  // namespace engine
