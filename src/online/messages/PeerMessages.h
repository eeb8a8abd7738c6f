#pragma once
// The peer envelope: the outermost message on every link to the online gateway. A container
// holds a bind, an application message (opaque payload bytes) or a who-am-I probe.
#include <string_view>

#include "online/messages/Message.h"
#include "proto/peer_messages.pb.h"

namespace Tolvern::Online::PeerMessages {

class PeerBind : public Messages::Message<PeerBind, ::PeerMessages::PeerBind> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PeerId, peer_id, 1)
    TOLVERN_MSG_STRING(ReservationId, reservation_id, 2)
    TOLVERN_MSG_STRING(Host, host, 3)
    TOLVERN_MSG_SCALAR(std::uint32_t, Port, port, 4)
};

class PeerMessage : public Messages::Message<PeerMessage, ::PeerMessages::PeerMessage> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, Sequence, sequence, 1)
    TOLVERN_MSG_SCALAR(std::uint32_t, Checksum, checksum, 2)
    TOLVERN_MSG_STRING(Payload, payload, 3)
    // The payload as bytes.
    std::span<const std::uint8_t> PayloadBytes() const {
        const std::string& s = p_->payload();
        return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
    }
};

class PeerWhoAmI : public Messages::Message<PeerWhoAmI, ::PeerMessages::PeerWhoAmI> {
public:
    using Message::Message;
    TOLVERN_MSG_STRING(Host, host, 1)
    TOLVERN_MSG_SCALAR(std::uint32_t, Port, port, 2)
};

class PeerMessageContainer : public Messages::Message<PeerMessageContainer, ::PeerMessages::PeerMessageContainer> {
public:
    enum class MessageOneofCase { None = 0, PeerBind = 1, PeerMessage = 2, PeerWhoAmI = 3 };

    using Message::Message;
    TOLVERN_MSG_MEMBER(::Tolvern::Online::PeerMessages::PeerBind, PeerBind, peer_bind, 1)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::PeerMessages::PeerMessage, PeerMessage, peer_message, 2)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::PeerMessages::PeerWhoAmI, PeerWhoAmI, peer_who_am_i, 3)

    MessageOneofCase MessageCase() const { return static_cast<MessageOneofCase>(p_->message_case()); }
    void ClearMessage() { p_->clear_message(); }
};

// "None", "PeerBind", "PeerMessage", "PeerWhoAmI" (a number for a case this side does not know).
std::string_view CaseName(PeerMessageContainer::MessageOneofCase c);

}  // namespace Tolvern::Online::PeerMessages
