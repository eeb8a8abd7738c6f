/*
 * Names the container's cases as text and wraps a message into the peer envelope. Both AsPayload
 * forms end in the second one, which fills the envelope in place: sequence and checksum first,
 * then the message's own bytes as payload.
 */
#include "online/messages/ClientMessages.h"

namespace Tolvern::Online::ClientMessages {

std::string_view CaseName(ClientMessageContainer::MessageOneofCase c) {
    using C = ClientMessageContainer::MessageOneofCase;
    switch (c) {
        case C::None: return "None";
        case C::Ping: return "Ping";
        case C::Disconnect: return "Disconnect";
        case C::PlayerPosition: return "PlayerPosition";
        case C::PlayerInfo: return "PlayerInfo";
        case C::PaintCircle: return "PaintCircle";
        case C::PaintLine: return "PaintLine";
        case C::PlayerStateChanged: return "PlayerStateChanged";
        case C::PaintUpdateRequest: return "PaintUpdateRequest";
        case C::ProjectileSpawn: return "ProjectileSpawn";
        case C::PlayerDamage: return "PlayerDamage";
    }
    // Reached by a value outside the enum's names, such as the reserved 3.
    return "?";
}

PeerMessages::PeerMessageContainer IMessageExtension::AsPayload(const Messages::IMessage& message,
                                                                std::uint32_t sequence, std::uint32_t checksum) {
    PeerMessages::PeerMessageContainer out;
    AsPayload(message, sequence, checksum, out);
    return out;
}

void IMessageExtension::AsPayload(const Messages::IMessage& message, std::uint32_t sequence, std::uint32_t checksum,
                                  PeerMessages::PeerMessageContainer& into) {
    // Selects PeerMessage as the envelope's case, dropping another member that was set.
    auto* peer = into.MutableProto().mutable_peer_message();
    peer->Clear();  // keeps the payload's storage
    peer->set_sequence(sequence);
    peer->set_checksum(checksum);
    std::string* payload = peer->mutable_payload();
    // WriteTo appends, so leftover bytes here would end up in front of the message.
    payload->clear();
    message.WriteTo(*payload);
}

}  // namespace Tolvern::Online::ClientMessages
