/*
 * Runs a UDP socket whose receives complete on a worker thread while sends happen on the caller's
 * thread. The constructor binds first and starts the worker last; BeginReceive posts to that
 * worker, which fills the shared buffer and calls the handler. The atomics open and pending carry
 * the state between threads. Close refuses new work, lets the worker close the socket, then joins
 * it, so posted work cannot outlive the object it points to.
 */
#include "engine/net/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>

#include "engine/core/Exceptions.h"

namespace engine {

// The worker owns the asio socket once it runs: receives start and complete on it, and Close
// closes the socket there. Sends from the caller's thread go straight to the descriptor, which
// the worker never changes while it runs.
struct UdpSocket::Impl {
    asio::io_context io;
    // Keeps io.run() from returning while no receive is pending; Close releases it.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::udp::socket socket{io};
    asio::ip::udp::endpoint sender;
    // Large enough for the biggest UDP payload over IPv4, 65507 bytes, so a datagram is not cut
    // short.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(64 * 1024);
    int fd = -1;
    std::atomic<bool> pending{false};
    std::atomic<bool> open{false};
    std::thread worker;
};

UdpSocket::UdpSocket() : UdpSocket("0.0.0.0") {}

UdpSocket::UdpSocket(const std::string& bindAddress) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    auto address = asio::ip::make_address_v4(bindAddress, ec);
    if (ec) throw SocketException(ec.message());
    impl_->socket.open(asio::ip::udp::v4(), ec);
    // Port 0 asks the system for a free port, which local_endpoint reads back below.
    if (!ec) impl_->socket.bind(asio::ip::udp::endpoint(address, 0), ec);
    if (ec) throw SocketException(ec.message());
    localPort_ = impl_->socket.local_endpoint().port();
    impl_->fd = impl_->socket.native_handle();
    impl_->open = true;
    impl_->worker = std::thread([impl = impl_.get()] { impl->io.run(); });
}

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::IsOpen() const { return impl_->open.load(); }

void UdpSocket::Connect(const std::string& address, int port) {
    std::error_code ec;
    auto ip = asio::ip::make_address_v4(address, ec);
    if (ec) throw SocketException("Not an IPv4 address: " + address);
    if (port < 0 || port > 65535) throw SocketException("The port is out of range.");
    // Stores the address without connecting the descriptor, so the system does not filter incoming
    // datagrams by sender. A rejected address or port leaves the earlier remote in place.
    remote_ = UdpEndpoint{ip.to_string(), port};
}

void UdpSocket::Send(const std::uint8_t* data, std::size_t count) {
    if (remote_.address.empty()) throw SocketException("The socket has no default remote.");
    SendTo(data, count, remote_);
}

void UdpSocket::SendTo(const std::uint8_t* data, std::size_t count, const UdpEndpoint& to) {
    if (!impl_->open) throw SocketException("Cannot access a disposed object.");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(to.port));
    std::error_code ec;
    auto ip = asio::ip::make_address_v4(to.address, ec);
    if (ec) throw SocketException("Not an IPv4 address: " + to.address);
    addr.sin_addr.s_addr = htonl(ip.to_uint());
    // One call sends one datagram. MSG_NOSIGNAL makes failures come back through errno, not as a
    // signal.
    ssize_t sent = ::sendto(impl_->fd, data, count, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (sent < 0) throw SocketException(std::strerror(errno));
}

bool UdpSocket::BeginReceive() {
    if (!impl_->open || !handler_) return false;
    bool expected = false;
    // Checks and claims the receive slot in one atomic step, so two callers cannot both start a
    // receive into the same buffer.
    if (!impl_->pending.compare_exchange_strong(expected, true)) return false;
    asio::post(impl_->io, [this] {
        Impl* impl = impl_.get();
        impl->socket.async_receive_from(
            asio::buffer(impl->buffer), impl->sender, [this, impl](const std::error_code& ec, std::size_t n) {
                // Cleared before the handler runs, so the handler may call BeginReceive itself.
                // That receive is posted to this same thread and starts after the handler returns,
                // which keeps the current bytes intact.
                impl->pending = false;
                // The second test catches a receive that had already completed when Close shut the
                // socket.
                if (ec == asio::error::operation_aborted || !impl->socket.is_open()) return;
                UdpEndpoint from{impl->sender.address().to_string(), impl->sender.port()};
                handler_(ec, std::span<const std::uint8_t>(impl->buffer.data(), ec ? 0 : n), from);
            });
    });
    return true;
}

void UdpSocket::Close() {
    // After the first Close the worker is no longer joinable, so later calls, including the
    // destructor's, do nothing.
    if (!impl_->worker.joinable()) return;
    impl_->open = false;
    asio::post(impl_->io, [impl = impl_.get()] {
        std::error_code ec;
        impl->socket.close(ec);
        // With the guard gone, run returns once the aborted receive's completion has been handled,
        // and the join below can finish.
        impl->work.reset();
    });
    impl_->worker.join();
    impl_->io.stop();
}

}  // namespace engine
