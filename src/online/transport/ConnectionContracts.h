#pragma once
// The contracts shared by the online transports (TCP link, UDP link, hosted transport).
#include <functional>

#include "engine/events/Event.h"
#include "online/messages/Message.h"

namespace Tolvern::Online {

class NetworkMsgWriter;

class IConnectEvents {
public:
    virtual ~IConnectEvents() = default;
    virtual engine::EventToken AddOnConnect(std::function<void()> handler) = 0;
    virtual bool RemoveOnConnect(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnDisconnect(std::function<void()> handler) = 0;
    virtual bool RemoveOnDisconnect(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnReconnect(std::function<void()> handler) = 0;
    virtual bool RemoveOnReconnect(engine::EventToken token) = 0;
};

// Sends any message of the three sets; `reliable` asks for the reliable, ordered channel.
class IProtoMsgSender {
public:
    virtual ~IProtoMsgSender() = default;
    virtual void SendMsg(const Messages::IMessage& msg, bool reliable) = 0;
};

template <class MsgType>
class IProtoMsgReceiver {
public:
    virtual ~IProtoMsgReceiver() = default;
    virtual void ReceiveMessages(const std::function<void(MsgType&)>& callback) = 0;
};

template <class MsgType>
class IClientConnection : public IConnectEvents, public IProtoMsgSender, public IProtoMsgReceiver<MsgType> {
public:
    virtual NetworkMsgWriter* Writer() = 0;
    virtual void Connect() = 0;
    virtual bool IsConnected() = 0;
};

}  // namespace Tolvern::Online
