/*
 * Typed wrappers over the protoc classes, built with the accessor macros of Message.h. A sender
 * fills one message, puts it into a ClientMessageContainer with its Set method, which copies it
 * and makes it the case, and hands the container to AsPayload. Reading goes through MessageCase
 * and the member properties, whose views share the container's storage. The numbers given to the
 * macros feed the FieldNumber constants; the wire numbers come from the schema, so the two must
 * agree.
 */
#pragma once
// The client message set: every application message the client sends is one container
// holding one message, wrapped into the peer envelope with IMessageExtension::AsPayload.
#include <string_view>

#include "online/messages/Message.h"
#include "online/messages/PeerMessages.h"
#include "proto/client_messages.pb.h"

namespace Tolvern::Online::ClientMessages {

// Has no fields, so being the container's case is the whole message: on the wire 0A 00, field 1
// with length 0.
class Ping : public Messages::Message<Ping, ::ClientMessages::Ping> {
public:
    using Message::Message;
};

class Disconnect : public Messages::Message<Disconnect, ::ClientMessages::Disconnect> {
public:
    using Message::Message;
};

class PlayerInfo : public Messages::Message<PlayerInfo, ::ClientMessages::PlayerInfo> {
public:
    using Message::Message;
    TOLVERN_MSG_STRING(Nickname, nickname, 1)
    TOLVERN_MSG_SCALAR(std::uint32_t, WeaponId, weapon_id, 2)
};

class PlayerPosition : public Messages::Message<PlayerPosition, ::ClientMessages::PlayerPosition> {
public:
    using Message::Message;
    // SetPos writes X, Y and Z even when they are 0 and leaves Angle alone; the caller sets that
    // separately.
    TOLVERN_MSG_SCALAR(float, X, x, 1)
    TOLVERN_MSG_SCALAR(float, Y, y, 2)
    TOLVERN_MSG_SCALAR(float, Z, z, 3)
    TOLVERN_MSG_SCALAR(float, Angle, angle, 4)
    TOLVERN_MSG_VECTOR(Pos, x, y, z)
};

class PaintCircle : public Messages::Message<PaintCircle, ::ClientMessages::PaintCircle> {
public:
    using Message::Message;
    // Starts at 2: this message has no field 1, where the server's PaintCircle carries the team
    // id. X to Radius have the same numbers in both.
    TOLVERN_MSG_SCALAR(float, X, x, 2)
    TOLVERN_MSG_SCALAR(float, Y, y, 3)
    TOLVERN_MSG_SCALAR(float, Z, z, 4)
    TOLVERN_MSG_SCALAR(float, Radius, radius, 5)
    TOLVERN_MSG_VECTOR(Pos, x, y, z)
};

class PaintLine : public Messages::Message<PaintLine, ::ClientMessages::PaintLine> {
public:
    using Message::Message;
    // Numbered differently from the server's PaintLine: EndX is 4 here and 5 there, so the bytes
    // of one do not fit the other.
    TOLVERN_MSG_SCALAR(float, StartX, start_x, 1)
    TOLVERN_MSG_SCALAR(float, StartY, start_y, 2)
    TOLVERN_MSG_SCALAR(float, StartZ, start_z, 3)
    TOLVERN_MSG_SCALAR(float, EndX, end_x, 4)
    TOLVERN_MSG_SCALAR(float, EndY, end_y, 5)
    TOLVERN_MSG_SCALAR(float, EndZ, end_z, 6)
    TOLVERN_MSG_SCALAR(float, Radius, radius, 7)
    TOLVERN_MSG_VECTOR(StartPos, start_x, start_y, start_z)
    TOLVERN_MSG_VECTOR(EndPos, end_x, end_y, end_z)
};

class PlayerStateChanged : public Messages::Message<PlayerStateChanged, ::ClientMessages::PlayerStateChanged> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, State, state, 1)
};

class PaintUpdateRequest : public Messages::Message<PaintUpdateRequest, ::ClientMessages::PaintUpdateRequest> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, LastPaintSeq, last_paint_seq, 1)
};

// SetVel stores the vector as given in the three direction fields, without normalising it, so its
// length travels too.
class ProjectileSpawn : public Messages::Message<ProjectileSpawn, ::ClientMessages::ProjectileSpawn> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, ProjectileType, projectile_type, 1)
    TOLVERN_MSG_SCALAR(float, X, x, 2)
    TOLVERN_MSG_SCALAR(float, Y, y, 3)
    TOLVERN_MSG_SCALAR(float, Z, z, 4)
    TOLVERN_MSG_SCALAR(float, DirectionX, direction_x, 5)
    TOLVERN_MSG_SCALAR(float, DirectionY, direction_y, 6)
    TOLVERN_MSG_SCALAR(float, DirectionZ, direction_z, 7)
    TOLVERN_MSG_VECTOR(Pos, x, y, z)
    TOLVERN_MSG_VECTOR(Vel, direction_x, direction_y, direction_z)
};

class PlayerDamage : public Messages::Message<PlayerDamage, ::ClientMessages::PlayerDamage> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, TargetPlayerId, target_player_id, 1)
    TOLVERN_MSG_SCALAR(float, Damage, damage, 2)
};

class ClientMessageContainer
    : public Messages::Message<ClientMessageContainer, ::ClientMessages::ClientMessageContainer> {
public:
    // Number 3 is reserved on the wire and has no case.
    enum class MessageOneofCase {
        // Values equal the schema's field numbers, since MessageCase casts protoc's case straight
        // to this enum. A new member needs the same number here, in its TOLVERN_MSG_MEMBER line
        // and in the schema, plus a name in CaseName.
        None = 0,
        Ping = 1,
        Disconnect = 2,
        PlayerPosition = 4,
        PlayerInfo = 5,
        PaintCircle = 6,
        PaintLine = 7,
        PlayerStateChanged = 8,
        PaintUpdateRequest = 9,
        ProjectileSpawn = 10,
        PlayerDamage = 11,
    };

    using Message::Message;
    // The types are written in full because inside this class a plain Ping means the accessor of
    // that name, not the message class. A property gives nothing unless its member is the current
    // case; setting another member replaces it.
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::Ping, Ping, ping, 1)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::Disconnect, Disconnect, disconnect, 2)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PlayerPosition, PlayerPosition, player_position, 4)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PlayerInfo, PlayerInfo, player_info, 5)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PaintCircle, PaintCircle, paint_circle, 6)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PaintLine, PaintLine, paint_line, 7)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PlayerStateChanged, PlayerStateChanged,
                       player_state_changed, 8)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PaintUpdateRequest, PaintUpdateRequest,
                       paint_update_request, 9)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::ProjectileSpawn, ProjectileSpawn, projectile_spawn, 10)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ClientMessages::PlayerDamage, PlayerDamage, player_damage, 11)

    MessageOneofCase MessageCase() const { return static_cast<MessageOneofCase>(p_->message_case()); }
    // Leaves the case at None, as setting a member to nullptr does, whichever member was current.
    void ClearMessage() { p_->clear_message(); }
};

// The view points at a string literal, so it outlives the container; a number without a name gives
// "?".
std::string_view CaseName(ClientMessageContainer::MessageOneofCase c);

// Wraps a message of any of the three sets into the envelope the links carry.
class IMessageExtension {
public:
    // A new container whose case is PeerMessage, with sequence and checksum present (also when
    // 0) and the message serialised as payload. The message is not changed.
    static PeerMessages::PeerMessageContainer AsPayload(const Messages::IMessage& message, std::uint32_t sequence,
                                                       std::uint32_t checksum);
    // The same into an existing container, reusing its storage (the per-frame send path).
    static void AsPayload(const Messages::IMessage& message, std::uint32_t sequence, std::uint32_t checksum,
                          PeerMessages::PeerMessageContainer& into);
};

}  // namespace Tolvern::Online::ClientMessages
