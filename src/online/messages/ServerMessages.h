/*
 * Typed wrappers over the generated server protobuf messages, reading and writing fields straight
 * through the pointer p_ to the underlying proto. A received payload is walked from the top:
 * Snapshot exposes its list of containers, MessageCase tells which member a container holds, and
 * the matching accessor gives the typed message. Messages that also implement an Interfaces type
 * can be handed to code that knows only that interface. Views such as PlayerWelcome and the nested
 * player info borrow storage instead of copying it, so the message they came from must outlive
 * them.
 */
#pragma once
// The server message set: every server payload is one Snapshot, a list of containers that
// each hold one message. Nine of the messages answer the online views.
#include <string_view>

#include "online/messages/Interfaces.h"
#include "online/messages/Message.h"
#include "proto/server_messages.pb.h"

namespace Tolvern::Online::ServerMessages {

// Why a player left; stored as received, so a number outside the names is kept too.
enum class DisconnectReason : std::uint32_t { Leave = 0, Disruption = 1, Kick = 2, Ban = 3 };

class Hello;

// What a Hello answers as IPlayerWelcome.
class PlayerWelcome final : public Interfaces::IPlayerWelcome {
public:
    // The level every welcome names: the message carries no map name.
    static constexpr const char* kMapName = "LevelOld";

    // Keeps only the pointer: the Hello's storage must outlive this view, and a later change to
    // the id shows through it.
    explicit PlayerWelcome(const ::ServerMessages::Hello* hello) : hello_(hello) {}
    // Keeps the low eight bits, so ids 256 apart look the same here: id 300 reads as 44.
    // FullPlayerId gives the whole number.
    std::uint8_t PlayerId() const override { return static_cast<std::uint8_t>(hello_->player_id()); }
    std::string MapName() const override { return kMapName; }
    std::uint32_t FullPlayerId() const override { return hello_->player_id(); }

private:
    const ::ServerMessages::Hello* hello_;
};

class Hello : public Messages::Message<Hello, ::ServerMessages::Hello> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1)
    // The welcome view. The message's own PlayerId is the whole id; the view's is a byte, so
    // the view is a companion object over the same storage.
    PlayerWelcome AsPlayerWelcome() const { return PlayerWelcome(p_); }
};

// Has no fields to read; which case the container reports is all the information it carries.
class Ping : public Messages::Message<Ping, ::ServerMessages::Ping> {
public:
    using Message::Message;
};

class Disconnect : public Messages::Message<Disconnect, ::ServerMessages::Disconnect> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1)
    DisconnectReason Reason() const { return static_cast<DisconnectReason>(p_->reason()); }
    // Writes the number behind the enumerator, so Kick is stored as 2; the enum values are
    // therefore wire values and must not be renumbered.
    void SetReason(DisconnectReason r) { p_->set_reason(static_cast<std::uint32_t>(r)); }
    // Tells a reason that was stored as Leave, which is 0, from one that was never set; Reason
    // alone cannot separate the two.
    bool HasReason() const { return p_->has_reason(); }
    void ClearReason() { p_->clear_reason(); }
    static constexpr int ReasonFieldNumber = 2;
};

// Stands alone or as the nested part of a PlayerSpawn, which points its own instance at the nested
// proto through Rebind.
class PlayerInfo : public Messages::Message<PlayerInfo, ::ServerMessages::PlayerInfo>,
                   public Interfaces::IPlayerInfo {
public:
    using Message::Message;
    TOLVERN_MSG_STRING(Nickname, nickname, 1, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, WeaponId, weapon_id, 2, override)
    // Neither message set carries skins or paint: the all-zero record, a skin's initial state.
    std::int32_t BodySkinID() const override { return 0; }
    std::int32_t HeadSkinID() const override { return 0; }
    std::int32_t PaintID() const override { return 0; }
};

// Joins the flat spawn fields with an optional nested PlayerInfo. Inside this class the name
// PlayerInfo means the method, so the type has to be written as ServerMessages::PlayerInfo.
class PlayerSpawn : public Messages::Message<PlayerSpawn, ::ServerMessages::PlayerSpawn>,
                    public Interfaces::IPlayerSpawn {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, TeamId, team_id, 2, override)
    TOLVERN_MSG_SCALAR(float, X, x, 3)
    TOLVERN_MSG_SCALAR(float, Y, y, 4)
    TOLVERN_MSG_SCALAR(float, Z, z, 5)
    TOLVERN_MSG_SCALAR(float, Angle, angle, 6, override)
    TOLVERN_MSG_SCALAR(float, Health, health, 8, override)
    TOLVERN_MSG_VECTOR(Position, x, y, z, override)

    // The nested player info (sharing this message's storage), or nothing.
    const ServerMessages::PlayerInfo* PlayerInfo() const override {
        // Reading player_info() while it is unset would yield protobuf's shared default instance,
        // so absence has to be caught before binding to it.
        if (!p_->has_player_info()) return nullptr;
        // Rebind takes a non-const pointer, hence the cast. It runs on each call because the
        // nested proto may have been replaced or cleared since the last one.
        info_.Rebind(const_cast<::ServerMessages::PlayerInfo*>(&p_->player_info()));
        // Every call returns the address of the same info_, so a caller should not keep it past
        // this spawn's lifetime or expect two calls to give independent objects.
        return &info_;
    }
    // Copies the fields into this message's own nested proto, creating it if needed; later changes
    // to the argument do not reach the spawn.
    void SetPlayerInfo(const ServerMessages::PlayerInfo& info) { p_->mutable_player_info()->CopyFrom(info.Proto()); }
    // Passing nullptr removes the nested info, after which PlayerInfo() returns nullptr.
    void SetPlayerInfo(std::nullptr_t) { p_->clear_player_info(); }
    bool HasPlayerInfo() const { return p_->has_player_info(); }
    void ClearPlayerInfo() { p_->clear_player_info(); }
    static constexpr int PlayerInfoFieldNumber = 7;

private:
    // Mutable because the const PlayerInfo() re-points it; a read therefore writes this member,
    // and threads sharing one spawn must not call that method at the same time.
    mutable ServerMessages::PlayerInfo info_;
};

class PlayerDespawn : public Messages::Message<PlayerDespawn, ::ServerMessages::PlayerDespawn> {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1)
};

// X, Y and Z are separate wire fields, while the interface sees them joined as Position.
class PlayerPosition : public Messages::Message<PlayerPosition, ::ServerMessages::PlayerPosition>,
                       public Interfaces::IPlayerPosition {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1, override)
    TOLVERN_MSG_SCALAR(float, X, x, 2)
    TOLVERN_MSG_SCALAR(float, Y, y, 3)
    TOLVERN_MSG_SCALAR(float, Z, z, 4)
    TOLVERN_MSG_SCALAR(float, Angle, angle, 5, override)
    TOLVERN_MSG_VECTOR(Position, x, y, z, override)
};

// PaintSeq is not marked override as TeamId, Radius and Position are, so code that needs it should
// hold the concrete message.
class PaintCircle : public Messages::Message<PaintCircle, ::ServerMessages::PaintCircle>,
                    public Interfaces::IPaintCircle {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, TeamId, team_id, 1, override)
    TOLVERN_MSG_SCALAR(float, X, x, 2)
    TOLVERN_MSG_SCALAR(float, Y, y, 3)
    TOLVERN_MSG_SCALAR(float, Z, z, 4)
    TOLVERN_MSG_SCALAR(float, Radius, radius, 5, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, PaintSeq, paint_seq, 6)
    TOLVERN_MSG_VECTOR(Position, x, y, z, override)
};

// Two end points and one radius; the six coordinates are separate fields that StartPos and EndPos
// join in x, y, z order.
class PaintLine : public Messages::Message<PaintLine, ::ServerMessages::PaintLine>,
                  public Interfaces::IPaintLine {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, TeamId, team_id, 1, override)
    TOLVERN_MSG_SCALAR(float, StartX, start_x, 2)
    TOLVERN_MSG_SCALAR(float, StartY, start_y, 3)
    TOLVERN_MSG_SCALAR(float, StartZ, start_z, 4)
    TOLVERN_MSG_SCALAR(float, EndX, end_x, 5)
    TOLVERN_MSG_SCALAR(float, EndY, end_y, 6)
    TOLVERN_MSG_SCALAR(float, EndZ, end_z, 7)
    TOLVERN_MSG_SCALAR(float, Radius, radius, 8, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, PaintSeq, paint_seq, 9)
    TOLVERN_MSG_VECTOR(StartPos, start_x, start_y, start_z, override)
    TOLVERN_MSG_VECTOR(EndPos, end_x, end_y, end_z, override)
};

class PlayerStateChanged : public Messages::Message<PlayerStateChanged, ::ServerMessages::PlayerStateChanged>,
                           public Interfaces::IPlayerStateChanged {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, PlayerId, player_id, 1, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, State, state, 2, override)
    // Bits 0 and 1 of the state word.
    bool IsSwim() const { return (p_->state() & 1u) != 0; }
    // A state of 3 gives both swim and shot, 2 gives shot alone. Higher bits are ignored by these
    // two tests but still come through State().
    bool IsShot() const { return (p_->state() & 2u) != 0; }
};

// Velocity, as the interface asks for it, is formed from the direction fields; no separate speed
// field is declared here.
class ProjectileSpawn : public Messages::Message<ProjectileSpawn, ::ServerMessages::ProjectileSpawn>,
                        public Interfaces::IProjectileSpawn {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, OwnerPlayerId, owner_player_id, 1, override)
    TOLVERN_MSG_SCALAR(std::uint32_t, ProjectileType, projectile_type, 2, override)
    TOLVERN_MSG_SCALAR(float, X, x, 3)
    TOLVERN_MSG_SCALAR(float, Y, y, 4)
    TOLVERN_MSG_SCALAR(float, Z, z, 5)
    TOLVERN_MSG_SCALAR(float, DirectionX, direction_x, 6)
    TOLVERN_MSG_SCALAR(float, DirectionY, direction_y, 7)
    TOLVERN_MSG_SCALAR(float, DirectionZ, direction_z, 8)
    TOLVERN_MSG_VECTOR(Position, x, y, z, override)
    TOLVERN_MSG_VECTOR(Velocity, direction_x, direction_y, direction_z, override)
};

// Only the target and the damage are marked as interface overrides; the attacker's id is read from
// this class.
class PlayerDamage : public Messages::Message<PlayerDamage, ::ServerMessages::PlayerDamage>,
                     public Interfaces::IPlayerDamage {
public:
    using Message::Message;
    TOLVERN_MSG_SCALAR(std::uint32_t, AttackerPlayerId, attacker_player_id, 1)
    TOLVERN_MSG_SCALAR(std::uint32_t, TargetPlayerId, target_player_id, 2, override)
    TOLVERN_MSG_SCALAR(float, Damage, damage, 3, override)
};

// One slot of a snapshot, holding at most one message at a time, since setting a oneof member
// clears the previous one. This class has a method called Message, so it refers to its base as
// Base and spells out its constructors instead of inheriting them.
class ServerMessageContainer
    : public Messages::Message<ServerMessageContainer, ::ServerMessages::ServerMessageContainer> {
    using Base = Messages::Message<ServerMessageContainer, ::ServerMessages::ServerMessageContainer>;

public:
    // MessageCase casts protobuf's own case number to this enum, and that number is the member's
    // field number, with 0 for unset. Each value must therefore equal the number in the member's
    // macro below: PaintLine is 8 in both. A new message needs an enumerator, a macro line and a
    // CaseName entry together.
    enum class MessageOneofCase {
        None = 0,
        Hello = 1,
        Ping = 2,
        Disconnect = 3,
        PlayerSpawn = 4,
        PlayerDespawn = 5,
        PlayerPosition = 6,
        PaintCircle = 7,
        PaintLine = 8,
        PlayerStateChanged = 9,
        ProjectileSpawn = 10,
        PlayerDamage = 11,
    };

    ServerMessageContainer() = default;
    // Passes an existing proto to the base, and is explicit so that a raw pointer never turns into
    // a container unnoticed.
    explicit ServerMessageContainer(ProtoType* shared) : Base(shared) {}
    // The types are fully qualified because each accessor has the same name as its message class
    // and would hide it in this scope.
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::Hello, Hello, hello, 1)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::Ping, Ping, ping, 2)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::Disconnect, Disconnect, disconnect, 3)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PlayerSpawn, PlayerSpawn, player_spawn, 4)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PlayerDespawn, PlayerDespawn, player_despawn, 5)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PlayerPosition, PlayerPosition, player_position, 6)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PaintCircle, PaintCircle, paint_circle, 7)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PaintLine, PaintLine, paint_line, 8)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PlayerStateChanged, PlayerStateChanged,
                       player_state_changed, 9)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::ProjectileSpawn, ProjectileSpawn, projectile_spawn, 10)
    TOLVERN_MSG_MEMBER(::Tolvern::Online::ServerMessages::PlayerDamage, PlayerDamage, player_damage, 11)

    MessageOneofCase MessageCase() const { return static_cast<MessageOneofCase>(p_->message_case()); }
    // Afterwards the case is None and Message() returns nullptr; pointers taken from the old
    // member must no longer be used.
    void ClearMessage() { p_->clear_message(); }
    // The current member, untyped, or nothing.
    const google::protobuf::Message* Message() const;
};

// The root of a server payload. Its method Messages hides the namespace of that name, so the
// wrapper type is written out in full.
class Snapshot : public Messages::Message<Snapshot, ::ServerMessages::Snapshot> {
public:
    using Message::Message;
    ::Tolvern::Online::Messages::RepeatedMessages<ServerMessageContainer> Messages() const {
        // The const method can reach the mutable list because only the pointer p_ is const here,
        // not the proto behind it. The wrapper receives a pointer to this snapshot's own list, so
        // the snapshot must outlive its use.
        return ::Tolvern::Online::Messages::RepeatedMessages<ServerMessageContainer>(p_->mutable_messages());
    }
    static constexpr int MessagesFieldNumber = 1;
};

// Gives "?" for a number outside the enum, so the result is never empty.
std::string_view CaseName(ServerMessageContainer::MessageOneofCase c);

}  // namespace Tolvern::Online::ServerMessages
