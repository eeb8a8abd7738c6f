/*
 * Looks inside a server container without naming its concrete type: one function finds the member
 * that is set through protobuf reflection, the other gives a case its text.
 */
#include "online/messages/ServerMessages.h"

namespace Tolvern::Online::ServerMessages {

const google::protobuf::Message* ServerMessageContainer::Message() const {
    // The lookup is by text, so it must match the oneof's name in the .proto.
    const auto* oneof = p_->GetDescriptor()->FindOneofByName("message");
    const auto* field = p_->GetReflection()->GetOneofFieldDescriptor(*p_, oneof);
    // With no member set the field descriptor is null, and GetMessage needs a real field.
    if (!field) return nullptr;
    return &p_->GetReflection()->GetMessage(*p_, field);
}

std::string_view CaseName(ServerMessageContainer::MessageOneofCase c) {
    using C = ServerMessageContainer::MessageOneofCase;
    switch (c) {
        case C::None: return "None";
        case C::Hello: return "Hello";
        case C::Ping: return "Ping";
        case C::Disconnect: return "Disconnect";
        case C::PlayerSpawn: return "PlayerSpawn";
        case C::PlayerDespawn: return "PlayerDespawn";
        case C::PlayerPosition: return "PlayerPosition";
        case C::PaintCircle: return "PaintCircle";
        case C::PaintLine: return "PaintLine";
        case C::PlayerStateChanged: return "PlayerStateChanged";
        case C::ProjectileSpawn: return "ProjectileSpawn";
        case C::PlayerDamage: return "PlayerDamage";
    }
    return "?";
}

}  // namespace Tolvern::Online::ServerMessages
