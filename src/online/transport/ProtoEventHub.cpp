/*
 * Routes a server container to one EventHub event through a table indexed by the container's case.
 * Awake fills the table with captureless lambdas that read one member and invoke one event;
 * HandleMessage looks the handler up and calls it. Awake has to run first, since until then the
 * slots are null and messages are logged as unknown.
 */
#include "online/transport/ProtoEventHub.h"

#include "engine/log/Debug.h"

namespace Tolvern::Online {

using Case = ServerMessages::ServerMessageContainer::MessageOneofCase;
using Container = ServerMessages::ServerMessageContainer;

namespace {

// Each member is read through a view sharing the container's storage: nothing is copied.
template <class Member, class Pb>
Member View(const Pb& pb) {
    // The view is built from a mutable pointer, hence the cast, although the container came in as
    // const; listeners get the view as a const interface.
    return Member(const_cast<Pb*>(&pb));
}

}  // namespace

void ProtoEventHub::Awake() {
    // Slots not set below stay null, which HandleMessage takes as an unknown case.
    _messageReceivers = {};
    // This write has no range check: a case added here needs a value below the table's size of 12.
    auto set = [this](Case c, Handler h) { _messageReceivers[static_cast<std::size_t>(c)] = h; };
    set(Case::Hello, [](EventHub& hub, const Container& m) {
        // Unlike the other views, this one is converted before it is raised; the named local keeps
        // it alive until the listeners are done.
        auto hello = View<ServerMessages::Hello>(m.Proto().hello());
        hub.OnHello.Invoke(hello.AsPlayerWelcome());
    });
    set(Case::Disconnect, [](EventHub& hub, const Container& m) {
        hub.OnPlayerDisconnect.Invoke(m.Proto().disconnect().player_id());
    });
    set(Case::PlayerSpawn, [](EventHub& hub, const Container& m) {
        hub.OnPlayerSpawn.Invoke(View<ServerMessages::PlayerSpawn>(m.Proto().player_spawn()));
    });
    set(Case::PlayerDespawn, [](EventHub& hub, const Container& m) {
        hub.OnPlayerDespawn.Invoke(m.Proto().player_despawn().player_id());
    });
    set(Case::PlayerPosition, [](EventHub& hub, const Container& m) {
        hub.OnPlayerPosition.Invoke(View<ServerMessages::PlayerPosition>(m.Proto().player_position()));
    });
    set(Case::PaintCircle, [](EventHub& hub, const Container& m) {
        hub.OnPaintCircle.Invoke(View<ServerMessages::PaintCircle>(m.Proto().paint_circle()));
    });
    set(Case::PaintLine, [](EventHub& hub, const Container& m) {
        hub.OnPaintLine.Invoke(View<ServerMessages::PaintLine>(m.Proto().paint_line()));
    });
    set(Case::PlayerStateChanged, [](EventHub& hub, const Container& m) {
        hub.OnPlayerStateChanged.Invoke(View<ServerMessages::PlayerStateChanged>(m.Proto().player_state_changed()));
    });
    set(Case::ProjectileSpawn, [](EventHub& hub, const Container& m) {
        hub.OnProjectileSpawn.Invoke(View<ServerMessages::ProjectileSpawn>(m.Proto().projectile_spawn()));
    });
    set(Case::PlayerDamage, [](EventHub& hub, const Container& m) {
        hub.OnPlayerDamage.Invoke(View<ServerMessages::PlayerDamage>(m.Proto().player_damage()));
    });
}

void ProtoEventHub::HandleMessage(const Container& msg) {
    auto index = static_cast<std::size_t>(msg.MessageCase());
    // A case value past the end of the table counts as unknown instead of being read out of
    // bounds.
    Handler handler = index < _messageReceivers.size() ? _messageReceivers[index] : nullptr;
    if (!handler) {
        engine::Debug::LogJoined({"UnknownMsg: ", ServerMessages::CaseName(msg.MessageCase())});
        return;
    }
    // With no hub bound, a known message is dropped without a log line.
    if (_eventHub) handler(*_eventHub, msg);
}

}  // namespace Tolvern::Online
