/*
 * Connects the component to the server's first IPv4 address, repeats a who-am-I probe, and routes
 * each received envelope by its case. Update pulls messages in and passes them to
 * OnMessageReceived, which sends snapshot payloads to the event hub and who-am-I answers to the
 * listeners. The probe loops share the `alive_` flag with the component, because they can resume
 * after it is gone.
 */
#include "online/transport/UDPClientCon.h"

#include "engine/core/GameState.h"
#include "engine/tasks/Awaitables.h"
#include "online/transport/SnapshotDispatch.h"

namespace Tolvern::Online {

engine::UdpEndpoint ChooseServerEndpoint(const std::string& hostName, int port) {
    auto addresses = engine::Dns::GetHostAddresses(hostName);
    // Points into `addresses`, which therefore has to stay unchanged until the return.
    const engine::IpAddress* chosen = nullptr;
    for (const auto& a : addresses)
        if (!a.v6) {
            chosen = &a;
            break;
        }
    if (!chosen)
        throw engine::ArgumentException("Unable to retrieve address from specified host name. (Parameter 'hostName')");
    if (addresses.size() > 1)
        engine::Debug::Log("UDP: " + hostName + " has " + std::to_string(addresses.size()) +
                           " addresses; using the first IPv4 one, " + chosen->text);
    return engine::UdpEndpoint{chosen->text, port};
}

void UDPClientCon::RegisterStatics() {
    engine::GameState::AddReset([] { MsgSequence = 0; });
}

void UDPClientCon::OnEnable() {
    // Set before Connect, so a parser is in place when the first datagram can arrive. If Connect
    // throws, no probe loop is started.
    _protoParser = [](std::span<const std::uint8_t> bytes) { return PeerMessages::PeerMessageContainer::Parser(bytes); };
    Connect();
    SendWhoAmIAsync().Forget();
}

void UDPClientCon::Update() {
    ReceiveMessages([this](PeerMessages::PeerMessageContainer& msg) { OnMessageReceived(msg); });
}

void UDPClientCon::OnDestroy() {
    *alive_ = false;
    BaseUDPClientConnection::OnDestroy();
}

engine::Task<void> UDPClientCon::SendWhoAmIAsync() {
    // The coroutine's own share of the flag outlives the component. `*alive` is tested first, so
    // after destruction no member is read.
    auto alive = alive_;
    while (*alive && !_whoAmIReceived) {
        // Clearing empties the answer fields, but the mutable access still selects the who-am-I
        // case, so the probe goes out as "1A 00" and not as an empty datagram.
        probe_.MutableProto().mutable_peer_who_am_i()->Clear();
        SendMsg(probe_, false);
        co_await engine::Delay(1000);
    }
}

void UDPClientCon::SendWhoAmI() { SendWhoAmIAsync().Forget(); }

void UDPClientCon::OnMessageReceived(PeerMessages::PeerMessageContainer& msgWrap) {
    using Case = PeerMessages::PeerMessageContainer::MessageOneofCase;
    switch (msgWrap.MessageCase()) {
        case Case::PeerMessage: {
            const std::string& payload = msgWrap.Proto().peer_message().payload();
            SnapshotDispatch::Dispatch(
                _eventHub, snapshots_,
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()),
                "UDP: ");
            break;
        }
        case Case::PeerWhoAmI:
            // Taking an answer does not stop the loops by itself; StopSendWhoAmI sets the flag
            // that ends them.
            _onPeerWhoAmI.Invoke(*msgWrap.PeerWhoAmI());
            break;
        default:
            engine::Debug::LogError(std::string("Unknown msg: ") +
                                    std::string(PeerMessages::CaseName(msgWrap.MessageCase())));
            break;
    }
}

}  // namespace Tolvern::Online
