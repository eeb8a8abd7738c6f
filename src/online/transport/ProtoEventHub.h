#pragma once
// Turns server containers into the scene's EventHub events: one event per container, by its
// case, with the message read through its view (or the bare player id). Main thread only.
#include <array>
#include <cstddef>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "online/messages/ServerMessages.h"
#include "online/transport/EventHub.h"

namespace Tolvern::Online {

class ProtoEventHub : public engine::Behaviour {
public:
    // --- scene values
    EventHub* _eventHub = nullptr;

    void Awake() override;

    // Raises the container's event (its listeners all run before this returns), or writes
    // "UnknownMsg: " and the case name for a case without handler (Ping, None). A listener's
    // exception leaves this call.
    void HandleMessage(const ServerMessages::ServerMessageContainer& msg);

private:
    using Handler = void (*)(EventHub&, const ServerMessages::ServerMessageContainer&);
    // Indexed by case value: the map from case to handler, filled once on wake-up.
    std::array<Handler, 12> _messageReceivers{};
};

}  // namespace Tolvern::Online
