#pragma once
// A small TCP and UDP peer on 127.0.0.1 that speaks the online wire (2-byte big-endian length
// + one envelope per TCP frame, one envelope per UDP datagram). Tests drive it to frame, split,
// coalesce, delay and drop bytes at will; it answers who-am-I probes with the address it saw.
// Everything runs on the peer's own worker thread; every public call is thread-safe.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "proto/peer_messages.pb.h"

namespace loopback {

struct Endpoint {
    std::string address;
    int port = 0;
    bool operator==(const Endpoint&) const = default;
};

struct Datagram {
    std::string bytes;
    Endpoint from;
};

class LoopbackPeer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWait{3000};

    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int TcpPort() const;
    int UdpPort() const;

    // --- framing helpers
    static std::string Frame(const google::protobuf::Message& message);
    // A frame around raw body bytes; `length` overrides the length field when >= 0.
    static std::string FrameBytes(const std::string& body, int length = -1);
    // An envelope carrying `payload` as its PeerMessage.
    static ::PeerMessages::PeerMessageContainer Envelope(const std::string& payload, std::uint32_t sequence = 0);

    // --- TCP: one client at a time (a new one replaces the old)
    // Waits for a client accepted since the last call that saw one.
    bool WaitForTcpClient(std::chrono::milliseconds timeout = kWait);
    void SendTcp(std::string bytes);
    // Sends `bytes` in pieces of the given sizes (the rest as a last piece), `gap` apart.
    void SendTcpSplit(std::string bytes, std::vector<std::size_t> pieces, std::chrono::milliseconds gap);
    void SendFrame(const google::protobuf::Message& message) { SendTcp(Frame(message)); }
    // Orderly close / reset of the client's connection.
    void CloseTcpClient();
    void ResetTcpClient();
    // Frames the client sent, parsed as envelopes, in order; and the raw bytes.
    std::vector<::PeerMessages::PeerMessageContainer> TcpFrames() const;
    std::string TcpBytes() const;
    bool WaitForTcpFrames(std::size_t count, std::chrono::milliseconds timeout = kWait) const;
    // The TCP link has seen the client's close.
    bool WaitForTcpClosed(std::chrono::milliseconds timeout = kWait) const;

    // --- UDP
    // Answer empty who-am-I probes with the sender's address (on by default).
    void SetAnswerWhoAmI(bool on);
    int WhoAmIAnswered() const;
    // Drops the next `count` datagrams that arrive (they are not recorded or answered).
    void DropNextDatagrams(int count);
    std::vector<Datagram> Datagrams() const;
    bool WaitForDatagrams(std::size_t count, std::chrono::milliseconds timeout = kWait) const;
    // The last sender seen (the client's UDP address).
    Endpoint UdpClient() const;
    // Sends to the last sender seen, after `delay` when given.
    void SendDatagram(std::string bytes, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    void SendDatagramTo(std::string bytes, const Endpoint& to);
    // Sends from another socket (another port of this host): a stranger to the client's link.
    void SendDatagramFromStranger(std::string bytes, const Endpoint& to);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loopback
