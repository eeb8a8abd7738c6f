#pragma once
// The system's TCP link to the online gateway: its messages are peer envelopes.
#include "online/messages/PeerMessages.h"
#include "online/transport/TCPClientConnection.h"

namespace Tolvern::Online {

class PeerMsgTCPClient : public TCPClientConnection<PeerMessages::PeerMessageContainer> {
public:
    PeerMsgTCPClient(std::string host, int port) : TCPClientConnection(std::move(host), port) {
        Parser = [](std::span<const std::uint8_t> bytes) { return PeerMessages::PeerMessageContainer::Parser(bytes); };
    }
};

}  // namespace Tolvern::Online
