/*
 * Implements a blocking TCP stream on an asio socket whose io_context is never run, since the
 * calls are synchronous. Connect starts from a closed, empty state; reads then go through the
 * read-ahead buffer, where aheadPos_ to aheadEnd_ marks the bytes not yet handed out, while writes
 * go straight to the socket. A failed read or write clears connected_ but leaves the socket open
 * until Close, Abort or the next Connect, so IsOpen and Connected can differ.
 */
#include "engine/net/TcpClient.h"

#include <poll.h>

#include <cstring>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "engine/core/Exceptions.h"
#include "engine/net/Dns.h"

namespace engine {

struct TcpClient::Impl {
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
};

TcpClient::TcpClient() : impl_(std::make_unique<Impl>()), ahead_(64 * 1024) {}

TcpClient::~TcpClient() { Close(); }

bool TcpClient::IsOpen() const { return impl_->socket.is_open(); }

void TcpClient::Connect(const std::string& host, int port) {
    // Closing comes before the checks, so even a rejected port or an unknown host ends the
    // previous connection.
    Close();
    aheadPos_ = aheadEnd_ = 0;
    if (port < 0 || port > 65535) throw SocketException("The port is out of range.");
    std::vector<IpAddress> addresses = Dns::GetHostAddresses(host);
    if (addresses.empty()) throw SocketException("No such host is known.");
    // Stays as the reported error if none of the addresses can be parsed.
    std::error_code ec = asio::error::host_not_found;
    for (const IpAddress& address : addresses) {
        std::error_code parse;
        auto ip = asio::ip::make_address(address.text, parse);
        if (parse) continue;
        // A failed attempt leaves the socket open. Closing it lets connect reopen it for the next
        // address's family, IPv4 or IPv6.
        impl_->socket.close(parse);
        impl_->socket.connect(asio::ip::tcp::endpoint(ip, static_cast<unsigned short>(port)), ec);
        if (!ec) break;
    }
    if (ec) {
        std::error_code ignored;
        impl_->socket.close(ignored);
        connected_ = false;
        throw SocketException(ec.message());
    }
    // Turns off the delay that gathers small writes. The result is not checked, so a failure here
    // does not fail the connection.
    impl_->socket.set_option(asio::ip::tcp::no_delay(true), ec);
    connected_ = true;
}

bool TcpClient::DataAvailable() {
    if (aheadPos_ < aheadEnd_) return true;
    if (!impl_->socket.is_open()) return false;
    std::error_code ec;
    std::size_t n = impl_->socket.available(ec);
    return !ec && n > 0;
}

// Alternates between draining the buffer and refilling it. With "abcdef" arriving at once, a read
// of 4 fills the buffer with 6 and leaves aheadPos_ at 4; a further read of 4 takes the last 2 and
// polls for more. Bytes copied before a failure are consumed. A count of 0 returns without
// touching the socket.
void TcpClient::ReadExact(std::uint8_t* out, std::size_t count) {
    while (count > 0) {
        if (aheadPos_ < aheadEnd_) {
            std::size_t take = std::min(count, aheadEnd_ - aheadPos_);
            std::memcpy(out, ahead_.data() + aheadPos_, take);
            aheadPos_ += take;
            out += take;
            count -= take;
            continue;
        }
        if (!impl_->socket.is_open()) throw IOException("Cannot access a closed stream.");
        aheadPos_ = aheadEnd_ = 0;
        pollfd p{impl_->socket.native_handle(), POLLIN, 0};
        // The wait starts afresh on each refill, so it bounds a gap and not the whole read. A
        // hang-up also wakes poll, and read_some then reports it.
        int ready = ::poll(&p, 1, static_cast<int>(readTimeout_.count()));
        if (ready == 0) {
            connected_ = false;
            throw IOException("Unable to read data from the transport connection: the read timed out.");
        }
        std::error_code ec;
        std::size_t n = impl_->socket.read_some(asio::buffer(ahead_), ec);
        if (ec || n == 0) {
            connected_ = false;
            throw IOException(ec == asio::error::eof || (!ec && n == 0)
                                  ? "Unable to read data from the transport connection: the connection was closed by the remote host."
                                  : "Unable to read data from the transport connection: " + ec.message());
        }
        aheadEnd_ = n;
    }
}

void TcpClient::Write(const std::uint8_t* data, std::size_t count) {
    if (!impl_->socket.is_open()) throw IOException("Cannot access a closed stream.");
    std::error_code ec;
    asio::write(impl_->socket, asio::buffer(data, count), ec);
    if (ec) {
        connected_ = false;
        throw IOException("Unable to write data to the transport connection: " + ec.message());
    }
}

void TcpClient::Close() {
    std::error_code ec;
    if (impl_->socket.is_open()) {
        impl_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        impl_->socket.close(ec);
    }
    connected_ = false;
    aheadPos_ = aheadEnd_ = 0;
}

void TcpClient::Abort() {
    std::error_code ec;
    if (impl_->socket.is_open()) {
        // Lingering for zero seconds makes close send a reset and drop unsent data, so it has to
        // be set before the close.
        impl_->socket.set_option(asio::socket_base::linger(true, 0), ec);
        impl_->socket.close(ec);
    }
    connected_ = false;
    aheadPos_ = aheadEnd_ = 0;
}

}  // namespace engine
