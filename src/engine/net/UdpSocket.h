#pragma once
// An IPv4 UDP socket bound to a free local port, with its receive completing on a worker.
//  - Connect(address, port) sets the default remote of Send (a numeric IPv4 address); the
//    socket still receives from anyone, so the caller can check who sent.
//  - Send is a synchronous call on the calling thread; errors throw SocketException.
//  - BeginReceive starts one receive; its handler runs on the socket's own worker thread with
//    the error (none on success), the bytes and the sender. The bytes live in the socket's
//    receive buffer and are valid only during the call. At most one receive is in flight;
//    a BeginReceive while one is pending returns false.
//  - Close (also on destruction) aborts a pending receive without calling its handler and
//    joins the worker, so it never hangs on the socket.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>

namespace engine {

struct UdpEndpoint {
    std::string address;  // numeric IPv4
    int port = 0;
    bool operator==(const UdpEndpoint&) const = default;
    std::string ToString() const { return address + ":" + std::to_string(port); }
};

class UdpSocket {
public:
    using ReceiveHandler =
        std::function<void(const std::error_code&, std::span<const std::uint8_t>, const UdpEndpoint&)>;

    // Binds 0.0.0.0 (or `bindAddress`) on a free port chosen by the system and starts the worker.
    UdpSocket();
    explicit UdpSocket(const std::string& bindAddress);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    int LocalPort() const { return localPort_; }
    bool IsOpen() const;

    void Connect(const std::string& address, int port);
    const UdpEndpoint& Remote() const { return remote_; }
    void Send(const std::uint8_t* data, std::size_t count);
    void SendTo(const std::uint8_t* data, std::size_t count, const UdpEndpoint& to);

    // The handler that every receive completes into (set before the first BeginReceive).
    void SetReceiveHandler(ReceiveHandler handler) { handler_ = std::move(handler); }
    bool BeginReceive();

    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ReceiveHandler handler_;
    UdpEndpoint remote_;
    int localPort_ = 0;
};

}  // namespace engine
