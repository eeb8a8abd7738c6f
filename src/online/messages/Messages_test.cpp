/*
 * Pins the message classes to literal bytes and to the rules callers rely on. A table of messages
 * is serialised and compared with hex text; the later cases look at presence, oneof replacement,
 * the read-only views, equality, unknown fields, parse failures and JSON text. In the hex, a key
 * is the field number times 8 plus the wire type, so 1A is field 3 with a length (3 * 8 + 2) and
 * 15 is field 2 as a 32-bit float (2 * 8 + 5).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "online/messages/ClientMessages.h"
#include "online/messages/PeerMessages.h"
#include "online/messages/ServerMessages.h"
#include "support/Hex.h"

namespace Tolvern::Online {
namespace {

using engine::testing::Bytes;
using engine::testing::FromHex;
using engine::testing::ToHex;

// One row: build makes the bytes, hex is the expected text in the form ToHex prints, and name
// labels a failure.
struct WireCase {
    const char* name;
    std::function<std::string()> build;
    const char* hex;
};

TEST(OnlineMessages, SerialiseToTheWireBytes) {
    const WireCase cases[] = {
        {"empty who-am-I", [] { return PeerMessages::PeerWhoAmI().ToByteArray(); }, ""},
        {"container with an empty who-am-I",
         [] {
             // An empty member still sets the case, so its key and a length of 0 are written
             // instead of nothing.
             PeerMessages::PeerMessageContainer c;
             c.SetPeerWhoAmI(PeerMessages::PeerWhoAmI());
             return c.ToByteArray();
         },
         "1A 00"},
        {"peer message, checksum 0 is written",
         [] {
             // Setting the checksum to 0 makes it present, so 10 00 stays in the output.
             PeerMessages::PeerMessage m;
             m.SetSequence(5);
             m.SetChecksum(0);
             m.SetPayload(FromHex("0A 00"));
             return m.ToByteArray();
         },
         "08 05 10 00 1A 02 0A 00"},
        {"client ping container", [] {
             ClientMessages::ClientMessageContainer c;
             c.SetPing(ClientMessages::Ping());
             return c.ToByteArray();
         }, "0A 00"},
        {"client disconnect container", [] {
             ClientMessages::ClientMessageContainer c;
             c.SetDisconnect(ClientMessages::Disconnect());
             return c.ToByteArray();
         }, "12 00"},
        {"AsPayload of a ping container",
         [] {
             // The ping container gives 0A 00; with 08 05, 10 00 and the payload's 1A 02 in front
             // that makes 8 bytes, hence 12 08 for the envelope.
             ClientMessages::ClientMessageContainer c;
             c.SetPing(ClientMessages::Ping());
             return ClientMessages::IMessageExtension::AsPayload(c, 5, 0).ToByteArray();
         },
         "12 08 08 05 10 00 1A 02 0A 00"},
        {"client position, y = 0 present",
         [] {
             // Four floats of 5 bytes, key included, make 20 bytes, the 14 in hex after the key
             // 22; y takes its 5 bytes though it is 0.
             ClientMessages::PlayerPosition p;
             p.SetPos({1, 0, 2});
             p.SetAngle(90);
             ClientMessages::ClientMessageContainer c;
             c.SetPlayerPosition(p);
             return c.ToByteArray();
         },
         "22 14 0D 00 00 80 3F 15 00 00 00 00 1D 00 00 00 40 25 00 00 B4 42"},
        {"client paint circle has no field 1",
         [] {
             ClientMessages::PaintCircle p;
             p.SetPos({1, 0, 0});
             p.SetRadius(1);
             return p.ToByteArray();
         },
         "15 00 00 80 3F 1D 00 00 00 00 25 00 00 00 00 2D 00 00 80 3F"},
        {"snapshot with hello 7",
         [] {
             ServerMessages::Snapshot s;
             ServerMessages::Hello h;
             h.SetPlayerId(7);
             // Add returns a view into the snapshot, so SetHello on it fills the stored element.
             // The lengths nest: Hello is 2 bytes, its container 4.
             s.Messages().Add().SetHello(h);
             return s.ToByteArray();
         },
         "0A 04 0A 02 08 07"},
        {"server paint circle, every field",
         [] {
             // The float 1.5 is 3FC00000, written low byte first as 00 00 C0 3F; the fields come
             // out by ascending number.
             ServerMessages::PaintCircle p;
             p.SetTeamId(1);
             p.SetPosition({1.5f, 0, -2});
             p.SetRadius(1.5f);
             p.SetPaintSeq(3);
             return p.ToByteArray();
         },
         "08 01 15 00 00 C0 3F 1D 00 00 00 00 25 00 00 00 C0 2D 00 00 C0 3F 30 03"},
        {"paint line end only",
         [] {
             // The start fields were not set and are left out, so the first key is 2D, field 5.
             ServerMessages::PaintLine p;
             p.SetEndPos({1, 2, 3});
             return p.ToByteArray();
         },
         "2D 00 00 80 3F 35 00 00 00 40 3D 00 00 40 40"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(c.build()), c.hex) << c.name;
}

// A PeerBind without its peer id serialises and parses without an error; the absence shows through
// HasPeerId, and the value reads as 0.
TEST(OnlineMessages, PresenceIsKeptAndRequiredIsEnforcedNowhere) {
    PeerMessages::PeerBind bind;
    bind.SetReservationId("r1");
    auto bytes = bind.ToByteArray();
    EXPECT_EQ(ToHex(bytes), "12 02 72 31");
    auto back = PeerMessages::PeerBind::Parser(bytes);
    EXPECT_FALSE(back.HasPeerId());
    EXPECT_EQ(back.PeerId(), 0u);
    // Setting the default value counts as setting the field, which is why 08 00 is written below.
    back.SetPeerId(0);
    EXPECT_TRUE(back.HasPeerId());
    back.ClearReservationId();
    EXPECT_FALSE(back.HasReservationId());
    EXPECT_EQ(ToHex(back.ToByteArray()), "08 00");

    // A spawn without player info or health reads as nothing and 0.
    auto spawn = ServerMessages::PlayerSpawn::Parser(FromHex("08 03"));
    EXPECT_EQ(spawn.PlayerInfo(), nullptr);
    EXPECT_EQ(spawn.Health(), 0.0f);
    EXPECT_EQ(static_cast<const Interfaces::IPlayerSpawn&>(spawn).PlayerInfo(), nullptr);
}

TEST(OnlineMessages, OneofTakesTheLastMemberAndNothingClearsIt) {
    // peer_bind {peer_id 1} then peer_message {}
    auto c = PeerMessages::PeerMessageContainer::Parser(FromHex("0A 02 08 01 12 00"));
    EXPECT_EQ(c.MessageCase(), PeerMessages::PeerMessageContainer::MessageOneofCase::PeerMessage);
    EXPECT_FALSE(c.PeerBind().has_value());
    EXPECT_TRUE(c.PeerMessage().has_value());

    // Passing nullptr clears whatever member is current, so this drops PeerMessage though it names
    // PeerBind.
    c.SetPeerBind(nullptr);  // another member than the current case
    EXPECT_EQ(c.MessageCase(), PeerMessages::PeerMessageContainer::MessageOneofCase::None);
    EXPECT_FALSE(c.PeerMessage().has_value());

    // A repeated member merges: fields of the second occurrence overwrite, others stay.
    // paint_circle {team 1, radius 1.5} then paint_circle {team 2}
    auto s = ServerMessages::ServerMessageContainer::Parser(FromHex("3A 07 08 01 2D 00 00 C0 3F 3A 02 08 02"));
    ASSERT_TRUE(s.PaintCircle().has_value());
    EXPECT_EQ(s.PaintCircle()->TeamId(), 2u);
    EXPECT_EQ(s.PaintCircle()->Radius(), 1.5f);
    // Compares addresses: Message gives the stored member itself, not a copy.
    EXPECT_EQ(s.Message(), &s.Proto().paint_circle());
}

TEST(OnlineMessages, ViewsAnswerAsTheWireSays) {
    struct HelloCase {
        std::uint32_t id;
        std::uint8_t byteId;
    } hellos[] = {{7, 7}, {256, 0}, {300, 44}};
    // The byte id keeps the low 8 bits: 300 - 256 = 44, and 256 becomes 0, while FullPlayerId
    // returns the id unchanged.
    for (auto h : hellos) {
        ServerMessages::Hello hello;
        hello.SetPlayerId(h.id);
        auto welcome = hello.AsPlayerWelcome();
        const Interfaces::IPlayerWelcome& view = welcome;
        EXPECT_EQ(view.PlayerId(), h.byteId) << h.id;
        EXPECT_EQ(view.FullPlayerId(), h.id);
        // Hello is given no map name here; the view still answers with this one.
        EXPECT_EQ(view.MapName(), "LevelOld");
    }

    ServerMessages::PlayerPosition pos;
    // Y is left unset and reads as 0 in the vector.
    pos.SetX(1);
    pos.SetZ(3);
    const Interfaces::IPlayerPosition& pv = pos;
    EXPECT_EQ(pv.Position(), (engine::Vector3{1, 0, 3}));

    ServerMessages::PlayerSpawn spawn;
    ServerMessages::PlayerInfo info;
    info.SetNickname("Ann");
    info.SetWeaponId(4);
    spawn.SetPlayerInfo(info);
    spawn.SetHealth(120.5f);
    const Interfaces::IPlayerSpawn& sv = spawn;
    ASSERT_NE(sv.PlayerInfo(), nullptr);
    EXPECT_EQ(sv.PlayerInfo()->Nickname(), "Ann");
    EXPECT_EQ(sv.PlayerInfo()->WeaponId(), 4u);
    EXPECT_EQ(sv.PlayerInfo()->BodySkinID(), 0);
    EXPECT_EQ(sv.Health(), 120.5f);

    ServerMessages::PlayerStateChanged state;
    // Bit 2 becomes 1 after the shift by 2, and the mask drops bit 31; shifted by 24, bit 31
    // becomes bit 7, which is 128.
    state.SetState((1u << 0) | (1u << 1) | (1u << 2) | (1u << 31));
    EXPECT_TRUE(state.IsSwim());
    EXPECT_TRUE(state.IsShot());
    EXPECT_EQ((state.State() >> 2) & 0xF, 1u);
    EXPECT_EQ(state.State() >> 24, 128u);
}

TEST(OnlineMessages, EqualityIsByValueWithFloatsByBitPattern) {
    auto circle = [](float r) {
        ServerMessages::PaintCircle p;
        p.SetRadius(r);
        return p;
    };
    // By == a NaN differs from itself and 0 equals -0; by bit pattern both answers turn round.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(circle(nan).Equals(circle(nan)));
    EXPECT_EQ(circle(nan).GetHashCode(), circle(nan).GetHashCode());
    EXPECT_FALSE(circle(0.0f).Equals(circle(-0.0f)));
    // An absent field counts as its default.
    EXPECT_TRUE(circle(0.0f).Equals(ServerMessages::PaintCircle()));
    // Equal messages must hash alike, so a 0 that was set and an absent field need the same hash.
    EXPECT_EQ(circle(0.0f).GetHashCode(), ServerMessages::PaintCircle().GetHashCode());
    // Unknown fields count.
    auto withUnknown = ServerMessages::PaintCircle::Parser(FromHex("F8 01 05"));
    // F8 01 is key 248, field 31 as a varint, with value 5; the parse keeps it, and so it makes
    // the two messages differ.
    EXPECT_FALSE(withUnknown.Equals(ServerMessages::PaintCircle()));
    EXPECT_EQ(ToHex(withUnknown.ToByteArray()), "F8 01 05");

    // Clone is deep; a member view shares its container's storage.
    ServerMessages::ServerMessageContainer c;
    // MutablePaintCircle makes PaintCircle the case and returns a view, so the write lands in c.
    c.MutablePaintCircle().SetTeamId(3);
    auto copy = c.Clone();
    // The view returned here is a temporary, yet the write reaches c because both use the same
    // storage.
    c.PaintCircle()->SetTeamId(4);
    EXPECT_EQ(c.PaintCircle()->TeamId(), 4u);
    EXPECT_EQ(copy.PaintCircle()->TeamId(), 3u);
    EXPECT_FALSE(copy.Equals(c));
}

TEST(OnlineMessages, UnknownValuesAndFieldsSurviveARoundTrip) {
    // A reason outside the names is stored as received.
    auto d = ServerMessages::Disconnect::Parser(FromHex("08 02 10 07"));
    EXPECT_EQ(static_cast<std::uint32_t>(d.Reason()), 7u);
    EXPECT_EQ(ToHex(d.ToByteArray()), "08 02 10 07");
    // Unknown fields are written after the known ones.
    auto h = ServerMessages::Hello::Parser(FromHex("A0 01 09 08 05"));
    // A0 01 is key 160, field 20 as a varint, with value 9. It came first in the input and goes
    // out after 08 05.
    EXPECT_EQ(h.PlayerId(), 5u);
    EXPECT_EQ(ToHex(h.ToByteArray()), "08 05 A0 01 09");
}

TEST(OnlineMessages, BadBytesFailTheParse) {
    // A varint carries 7 bits a byte, so 10 bytes are enough for 64 bits; the last row promises 5
    // bytes and has 2.
    const char* bad[] = {
        "08",           // truncated varint value
        "08 FF FF FF FF FF FF FF FF FF FF 01",  // varint over 10 bytes
        "00 01",        // field number 0
        "0F",           // wire type 7
        "12 05 08 01",  // length beyond the data
    };
    for (const char* hex : bad)
        EXPECT_THROW(PeerMessages::PeerMessageContainer::Parser(FromHex(hex)), engine::InvalidProtocolBufferException)
            << hex;
}

TEST(OnlineMessages, ToStringIsJsonText) {
    PeerMessages::PeerBind bind;
    bind.SetPeerId(12);
    bind.SetReservationId("abc");
    // The JSON names are the field names in lower camel case, such as peerId; the empty Snapshot
    // below prints no name for its missing messages.
    EXPECT_EQ(bind.ToString(), R"({"peerId":12,"reservationId":"abc"})");
    ServerMessages::Snapshot s;
    EXPECT_EQ(s.ToString(), "{}");
}

}  // namespace
}  // namespace Tolvern::Online
