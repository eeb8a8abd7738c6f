#pragma once
// The online scene's UDP link: sends the client's loss-tolerant messages, probes its public
// address with an empty who-am-I every 1000 ms of scaled time until the server answers, and
// dispatches the snapshots it receives to the event hub.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "online/messages/PeerMessages.h"
#include "online/messages/ServerMessages.h"
#include "online/transport/BaseUDPClientConnection.h"
#include "online/transport/OnlineEvents.h"
#include "online/transport/ProtoEventHub.h"
#include "online/transport/SnapshotDispatch.h"

namespace Tolvern::Online {

class UDPClientCon : public BaseUDPClientConnection<PeerMessages::PeerMessageContainer> {
public:
    std::string _test;
    std::deque<PeerMessages::PeerMessage> lastMsgs;
    // --- scene values
    std::string _reservationID;
    ProtoEventHub* _eventHub = nullptr;
    EngineEventIMessage _onPeerWhoAmI;

    // The running number of outgoing application messages; each wrapped message takes it and
    // increments it (wrapping). Reset with the game.
    static inline std::uint32_t MsgSequence = 0;
    static void RegisterStatics();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The who-am-I loop, fire and forget: a probe at once, then one every 1000 ms of scaled time
    // while no answer was taken.
    engine::Task<void> SendWhoAmIAsync();
    // Starts one more loop.
    void SendWhoAmI();
    // Every running loop stops before its next probe.
    void StopSendWhoAmI() { _whoAmIReceived = true; }

protected:
    void OnMessageReceived(PeerMessages::PeerMessageContainer& msgWrap);

private:
    bool _whoAmIReceived = false;
    // Read by the loops, which may outlive the component.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    PeerMessages::PeerMessageContainer probe_;
    SnapshotBuffer snapshots_;
};

}  // namespace Tolvern::Online
