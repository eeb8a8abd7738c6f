#pragma once
// A client TCP link carrying length-prefixed messages of type MsgType: the reader hands over
// every complete message waiting in the socket, the writer queues outgoing messages until the
// once-per-frame flush. Main thread only; the event lists are safe to change from anywhere.
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "online/transport/ConnectionContracts.h"
#include "online/transport/NetworkConnection.h"

namespace Tolvern::Online {

template <class MsgType>
class TCPClientConnection : public NetworkConnection, public IClientConnection<MsgType> {
public:
    using ParserFn = std::function<MsgType(std::span<const std::uint8_t>)>;

    engine::Event<> OnConnect;
    engine::Event<> OnDisconnect;
    engine::Event<> OnReconnect;
    engine::Event<> onReconnectFail;
    engine::Event<> onConnectionFail;
    ParserFn Parser;

    TCPClientConnection(std::string host, int port) : _host(std::move(host)), _port(port) {}

    NetworkMsgWriter* Writer() override { return NetworkConnection::Writer(); }
    bool IsConnected() override { return NetworkConnection::IsConnected(); }

    // Connects, blocking until the connection is made or fails; reports through OnConnect or
    // onConnectionFail. A handler of OnConnect that throws counts as a failed connect.
    void Connect() override {
        try {
            Open();
            if (client->Connected()) OnConnect.Raise();
            else onConnectionFail.Raise();
        } catch (const std::exception& e) {
            engine::Debug::LogError(engine::Format("Fail to connect {0}:{1}, Exception: {2}", _host, _port, e.what()));
            onConnectionFail.Raise();
        }
    }

    // Closes the socket and connects again; reports through OnReconnect or onReconnectFail.
    void Reconnect() {
        try {
            NetworkConnection::Disconnect();
            Open();
            if (client->Connected()) OnReconnect.Raise();
            else onReconnectFail.Raise();
        } catch (const std::exception& e) {
            engine::Debug::LogError(engine::Format("Fail to connect {0}:{1}, Exception: {2}", _host, _port, e.what()));
            onReconnectFail.Raise();
        }
    }

    void Disconnect() override {
        NetworkConnection::Disconnect();
        OnDisconnect.Raise();
    }

    // Queues the message; everything on this link is reliable and ordered, so `reliable` is
    // not looked at. Before a successful connect there is no queue: the message is dropped
    // with an error line.
    void SendMsg(const Messages::IMessage& msg, bool reliable) override {
        if (!writer_) {
            engine::Debug::LogError(engine::Format("TCP link {0}:{1} is not connected; message dropped", _host, _port));
            return;
        }
        writer_->QueneProto(msg.Proto());
    }

    // Hands every complete message waiting in the socket to `callback`, in arrival order.
    void ReceiveMessages(const std::function<void(MsgType&)>& callback) override {
        if (!reader_) return;
        while (reader_ && reader_->DataAvailable()) {
            MsgType msg = reader_->template ReadMsg<MsgType>(Parser);
            callback(msg);
        }
        if (reader_) reader_->Flush();
    }

    engine::EventToken AddOnConnect(std::function<void()> h) override { return OnConnect.Add(std::move(h)); }
    bool RemoveOnConnect(engine::EventToken t) override { return OnConnect.Remove(t); }
    engine::EventToken AddOnDisconnect(std::function<void()> h) override { return OnDisconnect.Add(std::move(h)); }
    bool RemoveOnDisconnect(engine::EventToken t) override { return OnDisconnect.Remove(t); }
    engine::EventToken AddOnReconnect(std::function<void()> h) override { return OnReconnect.Add(std::move(h)); }
    bool RemoveOnReconnect(engine::EventToken t) override { return OnReconnect.Remove(t); }

    const std::string& Host() const { return _host; }
    int Port() const { return _port; }
    // How long a read waits for the rest of a frame that has begun to arrive (a silent peer
    // must not hold the main thread for ever).
    void SetReadTimeout(std::chrono::milliseconds t) { readTimeout_ = t; }

private:
    void Open() {
        client = std::make_unique<engine::TcpClient>();
        client->SetReadTimeout(readTimeout_);
        reader_.reset();
        writer_.reset();
        client->Connect(_host, _port);
        reader_ = std::make_unique<NetworkMsgReader>(client.get());
        writer_ = std::make_unique<NetworkMsgWriter>(client.get());
    }

    std::string _host;
    int _port;
    std::chrono::milliseconds readTimeout_{2000};
};

}  // namespace Tolvern::Online
