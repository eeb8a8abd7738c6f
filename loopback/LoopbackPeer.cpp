#include "loopback/LoopbackPeer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

namespace loopback {

using asio::ip::tcp;
using asio::ip::udp;

// The state shared by the worker's handlers and the public methods. Handlers hold a plain pointer
// to it, so the worker must be joined before it is destroyed.
struct LoopbackPeer::Impl {
    // Declared first so that it is destroyed last, after the sockets that refer to it.
    asio::io_context io;
    // Keeps run() from returning when no operation is pending, so posted work still finds a
    // running worker.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::acceptor acceptor{io};
    std::shared_ptr<tcp::socket> client;
    std::array<char, 64 * 1024> tcpBuffer{};
    udp::socket udpSocket{io};
    udp::socket stranger{io};
    udp::endpoint udpSender;
    std::array<char, 64 * 1024> udpBuffer{};
    std::thread worker;
    int tcpPort = 0;
    int udpPort = 0;

    // Guards the fields below. The client pointer, the sockets and the read buffers stay outside
    // it because they belong to the worker.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    int accepted = 0;
    int acceptedSeen = 0;
    bool clientClosed = false;
    std::string tcpIn;
    std::vector<::PeerMessages::PeerMessageContainer> frames;
    std::size_t parsedUpTo = 0;
    std::vector<Datagram> datagrams;
    Endpoint lastUdp;
    bool answerWhoAmI = true;
    int whoAmIAnswered = 0;
    int dropNext = 0;

    void Accept() {
        auto socket = std::make_shared<tcp::socket>(io);
        acceptor.async_accept(*socket, [this, socket](const std::error_code& ec) {
            if (ec) return;
            socket->set_option(tcp::no_delay(true));
            // One client at a time: a new connection closes the previous one and clears its bytes,
            // frames and closed flag, so the records describe the latest connection.
            if (client) {
                std::error_code ignored;
                client->close(ignored);
            }
            client = socket;
            {
                std::lock_guard lock(mutex);
                ++accepted;
                clientClosed = false;
                tcpIn.clear();
                frames.clear();
                parsedUpTo = 0;
            }
            changed.notify_all();
            Read(socket);
            Accept();
        });
    }

    void Read(std::shared_ptr<tcp::socket> socket) {
        socket->async_read_some(asio::buffer(tcpBuffer), [this, socket](const std::error_code& ec, std::size_t n) {
            // A replaced client's pending read still completes, with an error. Without this check
            // it would mark the new connection as closed.
            if (socket != client) return;
            if (ec) {
                {
                    std::lock_guard lock(mutex);
                    clientClosed = true;
                }
                changed.notify_all();
                return;
            }
            {
                std::lock_guard lock(mutex);
                tcpIn.append(tcpBuffer.data(), n);
                // Frames are whole once their length and body are in.
                while (tcpIn.size() - parsedUpTo >= 2) {
                    auto b0 = static_cast<unsigned char>(tcpIn[parsedUpTo]);
                    auto b1 = static_cast<unsigned char>(tcpIn[parsedUpTo + 1]);
                    std::size_t length = (b0 << 8) | b1;
                    if (tcpIn.size() - parsedUpTo - 2 < length) break;
                    ::PeerMessages::PeerMessageContainer m;
                    // The parse result is not checked: a body that fails to parse still adds an
                    // entry, which keeps the frame count in step with the stream.
                    m.ParsePartialFromArray(tcpIn.data() + parsedUpTo + 2, static_cast<int>(length));
                    frames.push_back(std::move(m));
                    parsedUpTo += 2 + length;
                }
            }
            changed.notify_all();
            Read(socket);
        });
    }

    void Receive() {
        udpSocket.async_receive_from(asio::buffer(udpBuffer), udpSender, [this](const std::error_code& ec, std::size_t n) {
            // Closing the socket ends the receive loop. Other errors lose just that receive, and
            // the loop is armed again.
            if (ec == asio::error::operation_aborted || !udpSocket.is_open()) return;
            if (!ec) OnDatagram(std::string(udpBuffer.data(), n), udpSender);
            Receive();
        });
    }

    void OnDatagram(std::string bytes, const udp::endpoint& from) {
        Endpoint sender{from.address().to_string(), from.port()};
        bool answer = false;
        {
            std::lock_guard lock(mutex);
            // A dropped datagram leaves no trace: it is not recorded, does not update the last
            // sender, gets no answer and wakes no waiter.
            if (dropNext > 0) {
                --dropNext;
                return;
            }
            lastUdp = sender;
            datagrams.push_back(Datagram{bytes, sender});
            ::PeerMessages::PeerMessageContainer m;
            // A who-am-I with neither host nor port is a question; one carrying either is not
            // answered. The reply tells the sender the address and port its datagram came from.
            if (answerWhoAmI && m.ParsePartialFromString(bytes) && m.has_peer_who_am_i() &&
                !m.peer_who_am_i().has_host() && !m.peer_who_am_i().has_port()) {
                answer = true;
                ++whoAmIAnswered;
            }
        }
        // The lock is released before waking waiters and sending, so a caller can see the answer
        // counted before the reply has gone out.
        changed.notify_all();
        if (answer) {
            ::PeerMessages::PeerMessageContainer reply;
            reply.mutable_peer_who_am_i()->set_host(sender.address);
            reply.mutable_peer_who_am_i()->set_port(static_cast<std::uint32_t>(sender.port));
            std::string out;
            reply.SerializePartialToString(&out);
            std::error_code ignored;
            udpSocket.send_to(asio::buffer(out), from, 0, ignored);
        }
    }

    template <class F>
    void Run(F&& f) {
        asio::post(io, std::forward<F>(f));
    }
    // Runs `f` on the worker and waits for it.
    template <class F>
    void RunAndWait(F&& f) {
        // These live on the caller's stack, and the handler notifies while holding the lock so
        // that the caller cannot return and destroy them too early. Calling this on the worker
        // itself would deadlock, as the posted work could never start.
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        asio::post(io, [&] {
            f();
            std::lock_guard lock(m);
            done = true;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
    }
};

LoopbackPeer::LoopbackPeer() : impl_(std::make_unique<Impl>()) {
    auto loop = asio::ip::make_address("127.0.0.1");
    // Port 0 lets the system pick a free port, which is read back after the bind.
    tcp::endpoint at(loop, 0);
    impl_->acceptor.open(at.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(at);
    impl_->acceptor.listen();
    impl_->tcpPort = impl_->acceptor.local_endpoint().port();
    impl_->udpSocket.open(udp::v4());
    impl_->udpSocket.bind(udp::endpoint(loop, 0));
    impl_->udpPort = impl_->udpSocket.local_endpoint().port();
    impl_->stranger.open(udp::v4());
    impl_->stranger.bind(udp::endpoint(loop, 0));
    // The first accept and receive are armed before the thread starts, so nothing else touches the
    // sockets during setup. The ports are fixed by then and can be read without the lock.
    impl_->Accept();
    impl_->Receive();
    impl_->worker = std::thread([impl = impl_.get()] { impl->io.run(); });
}

LoopbackPeer::~LoopbackPeer() {
    // The sockets are closed on the worker, where their handlers run; stop() then makes run()
    // return, and the join waits for that.
    impl_->Run([impl = impl_.get()] {
        std::error_code ec;
        impl->acceptor.close(ec);
        if (impl->client) impl->client->close(ec);
        impl->udpSocket.close(ec);
        impl->stranger.close(ec);
        impl->work.reset();
        impl->io.stop();
    });
    impl_->worker.join();
}

int LoopbackPeer::TcpPort() const { return impl_->tcpPort; }
int LoopbackPeer::UdpPort() const { return impl_->udpPort; }

std::string LoopbackPeer::Frame(const google::protobuf::Message& message) {
    std::string body;
    message.SerializePartialToString(&body);
    return FrameBytes(body);
}

// A non-negative length replaces the real one in the prefix, so a frame can announce more or less
// than it carries. A negative one means the body's size: 300 bytes give the prefix 0x01 0x2C.
std::string LoopbackPeer::FrameBytes(const std::string& body, int length) {
    int l = length >= 0 ? length : static_cast<int>(body.size());
    std::string out;
    out.push_back(static_cast<char>((l >> 8) & 0xFF));
    out.push_back(static_cast<char>(l & 0xFF));
    return out + body;
}

::PeerMessages::PeerMessageContainer LoopbackPeer::Envelope(const std::string& payload, std::uint32_t sequence) {
    ::PeerMessages::PeerMessageContainer m;
    auto* p = m.mutable_peer_message();
    p->set_sequence(sequence);
    p->set_checksum(0);
    p->set_payload(payload);
    return m;
}

bool LoopbackPeer::WaitForTcpClient(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    if (!impl_->changed.wait_for(lock, timeout, [&] { return impl_->accepted > impl_->acceptedSeen; })) return false;
    // Catches up with the whole count, so two connections made before the call satisfy one wait,
    // not two.
    impl_->acceptedSeen = impl_->accepted;
    return true;
}

void LoopbackPeer::SendTcp(std::string bytes) {
    impl_->RunAndWait([&] {
        if (!impl_->client) return;
        std::error_code ignored;
        asio::write(*impl_->client, asio::buffer(bytes), ignored);
    });
}

// Sends the pieces as separate writes and whatever they leave over as a last one: 10 bytes with
// pieces 1 and 4 go out as 1, 4 and 5. The gap is slept on the calling thread, so the worker keeps
// reading meanwhile.
void LoopbackPeer::SendTcpSplit(std::string bytes, std::vector<std::size_t> pieces, std::chrono::milliseconds gap) {
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        if (at >= bytes.size()) break;
        std::size_t n = std::min(piece, bytes.size() - at);
        SendTcp(bytes.substr(at, n));
        at += n;
        if (gap.count() > 0) std::this_thread::sleep_for(gap);
    }
    if (at < bytes.size()) SendTcp(bytes.substr(at));
}

void LoopbackPeer::CloseTcpClient() {
    impl_->RunAndWait([&] {
        if (!impl_->client) return;
        std::error_code ec;
        // An orderly close. The pending read then fails on the worker, which sets the closed flag
        // that WaitForTcpClosed looks for.
        impl_->client->shutdown(tcp::socket::shutdown_both, ec);
        impl_->client->close(ec);
    });
}

void LoopbackPeer::ResetTcpClient() {
    impl_->RunAndWait([&] {
        if (!impl_->client) return;
        std::error_code ec;
        // Linger with a zero timeout makes close() reset the connection instead of ending it in
        // order, and unsent data is discarded.
        impl_->client->set_option(asio::socket_base::linger(true, 0), ec);
        impl_->client->close(ec);
    });
}

std::vector<::PeerMessages::PeerMessageContainer> LoopbackPeer::TcpFrames() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->frames;
}

std::string LoopbackPeer::TcpBytes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->tcpIn;
}

bool LoopbackPeer::WaitForTcpFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // Counts frames since the latest connection, including those already in before the call.
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->frames.size() >= count; });
}

bool LoopbackPeer::WaitForTcpClosed(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->clientClosed; });
}

void LoopbackPeer::SetAnswerWhoAmI(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->answerWhoAmI = on;
}

int LoopbackPeer::WhoAmIAnswered() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->whoAmIAnswered;
}

void LoopbackPeer::DropNextDatagrams(int count) {
    std::lock_guard lock(impl_->mutex);
    impl_->dropNext = count;
}

std::vector<Datagram> LoopbackPeer::Datagrams() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->datagrams;
}

bool LoopbackPeer::WaitForDatagrams(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // The count runs over the peer's whole life, as a new TCP client does not clear the datagrams.
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->datagrams.size() >= count; });
}

Endpoint LoopbackPeer::UdpClient() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastUdp;
}

void LoopbackPeer::SendDatagram(std::string bytes, std::chrono::milliseconds delay) {
    // The target is fixed at the call, so a datagram arriving from elsewhere during the delay does
    // not redirect it.
    Endpoint to = UdpClient();
    if (delay.count() <= 0) {
        SendDatagramTo(std::move(bytes), to);
        return;
    }
    impl_->Run([this, delay, to, bytes = std::move(bytes)]() mutable {
        auto timer = std::make_shared<asio::steady_timer>(impl_->io, delay);
        // The handler holds the timer's shared pointer; otherwise the timer would be destroyed
        // when the posted function returns, cancelling the wait.
        timer->async_wait([this, timer, to, bytes = std::move(bytes)](const std::error_code& ec) {
            if (ec || !impl_->udpSocket.is_open()) return;
            std::error_code ignored;
            impl_->udpSocket.send_to(asio::buffer(bytes),
                               udp::endpoint(asio::ip::make_address(to.address), static_cast<unsigned short>(to.port)),
                               0, ignored);
        });
    });
}

void LoopbackPeer::SendDatagramTo(std::string bytes, const Endpoint& to) {
    impl_->RunAndWait([&] {
        std::error_code ignored;
        impl_->udpSocket.send_to(asio::buffer(bytes),
                           udp::endpoint(asio::ip::make_address(to.address), static_cast<unsigned short>(to.port)), 0,
                           ignored);
    });
}

// Sends from a second socket with its own port, so the receiver sees a source other than the
// peer's UDP port.
void LoopbackPeer::SendDatagramFromStranger(std::string bytes, const Endpoint& to) {
    impl_->RunAndWait([&] {
        std::error_code ignored;
        impl_->stranger.send_to(
            asio::buffer(bytes), udp::endpoint(asio::ip::make_address(to.address), static_cast<unsigned short>(to.port)),
            0, ignored);
    });
}

}  // namespace loopback
