// One UDP datagram as the link takes it: accepted only when its envelope serialises again to
// the datagram's length, then dispatched by its case (snapshots to the event hub, who-am-I
// answers to the link's event, anything else logged). No input escapes as an error other
// than the parse and length refusals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "OnlineFuzzHubs.h"
#include "online/transport/UDPClientCon.h"

namespace {

// The link without its socket: never enabled, so only its dispatch runs.
struct FuzzLink : Tolvern::Online::UDPClientCon {
    using UDPClientCon::OnMessageReceived;
};

struct Setup {
    online_fuzz::Hubs hubs;
    FuzzLink* link;
    Setup() {
        auto* go = engine::GameObject::Create("udp");
        go->SetActive(false);
        link = go->AddComponent<FuzzLink>();
        link->_eventHub = hubs.proto;
        link->_onPeerWhoAmI.AddListener([](const Tolvern::Online::Messages::IMessage& m) { online_fuzz::sink = 0; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Container = Tolvern::Online::PeerMessages::PeerMessageContainer;
    static Setup setup;
    Container msg;
    try {
        msg = FuzzLink::TakeDatagram([](std::span<const uint8_t> b) { return Container::Parser(b); }, {data, size});
    } catch (const engine::Exception&) {
        return 0;  // refused: not an envelope, or not one of its own length
    }
    if (static_cast<size_t>(msg.CalculateSize()) != size) std::abort();
    try {
        setup.link->OnMessageReceived(msg);
    } catch (const engine::InvalidProtocolBufferException&) {
        // a payload that is no snapshot
    }
    return 0;
}
