#pragma once
// The unreliable link to the online gateway: one serialised message per datagram, no header.
//  - Sends are synchronous on the main thread; a failure is logged and the message is lost.
//  - Receiving: once per frame, ReceiveMessages hands over the datagram that the last receive
//    stored (at most one per frame) and begins the next receive, which completes on the
//    socket's worker thread. The worker writes only receiveBytes, then clears messageAwaited,
//    both with full ordering; every completion clears the flag, failed ones too, so the link
//    never stops receiving.
//  - Only datagrams from the server's address and port are taken: others are dropped on the
//    worker, counted, and warned about once per sender.
//  - A datagram is accepted only if its message serialises again to exactly its length.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/net/Dns.h"
#include "engine/net/UdpSocket.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/TaskScheduler.h"
#include "online/transport/ConnectionContracts.h"

namespace Tolvern::Online {

// The server's UDP address chosen from a host name: the first IPv4 one.
engine::UdpEndpoint ChooseServerEndpoint(const std::string& hostName, int port);

template <class ServerMsg>
class BaseUDPClientConnection : public engine::Behaviour,
                                public IProtoMsgSender,
                                public IProtoMsgReceiver<ServerMsg> {
public:
    // --- scene values
    std::string _host = "127.0.0.1";
    int _port = 0;

    std::function<ServerMsg(std::span<const std::uint8_t>)> _protoParser;

    // A component torn down without its destroy hook (engine reset) still stops its worker
    // before the state the worker writes goes away.
    ~BaseUDPClientConnection() override {
        if (client) client->Close();
    }

    // Resolves the host name: argument error "Unable to retrieve address from specified host
    // name." when it has none, "There is more that one IP address to the specified host." when
    // it has several and `throwIfMoreThanOneIP`; else the first address with the port.
    static engine::UdpEndpoint GetIPEndPointFromHostName(const std::string& hostName, int port,
                                                         bool throwIfMoreThanOneIP) {
        auto addresses = engine::Dns::GetHostAddresses(hostName);
        if (addresses.empty())
            throw engine::ArgumentException(
                "Unable to retrieve address from specified host name. (Parameter 'hostName')");
        if (addresses.size() > 1 && throwIfMoreThanOneIP)
            throw engine::ArgumentException(
                "There is more that one IP address to the specified host. (Parameter 'hostName')");
        return engine::UdpEndpoint{addresses.front().text, port};
    }

    void SendMsg(const Messages::IMessage& msg, bool reliable) override {
        try {
            if (!client) throw engine::SocketException("The UDP link has no socket.");
            sendBuffer_.clear();
            msg.WriteTo(sendBuffer_);
            client->Send(reinterpret_cast<const std::uint8_t*>(sendBuffer_.data()), sendBuffer_.size());
        } catch (const engine::Exception& e) {
            engine::Debug::Log(e.TypeName() + ": " + e.Message());
        } catch (const std::exception& e) {
            engine::Debug::Log(e.what());
        }
    }

    void ReceiveMessages(const std::function<void(ServerMsg&)>& callback) override {
        if (!client) return;
        ReportStrangers();
        if (messageAwaited.load()) return;  // a receive is in flight
        if (bytesReady.load()) {
            bytesReady.store(false);
            try {
                ServerMsg msg = TakeDatagram(_protoParser, receiveBytes);
                receiveBytes.clear();
                callback(msg);
            } catch (...) {
                receiveBytes.clear();
                engine::TaskScheduler::ReportUnobserved(std::current_exception());
            }
        }
        if (!client) return;  // the callback may have closed the link
        engine::Debug::Log("listening for messages");
        messageAwaited.store(true);
        if (!client->BeginReceive()) messageAwaited.store(false);
    }

    // The message of one datagram: parsed, and accepted only if it serialises again to exactly
    // the datagram's length (argument error "!=" otherwise).
    template <class Parse>
    static ServerMsg TakeDatagram(const Parse& parser, std::span<const std::uint8_t> bytes) {
        ServerMsg msg = parser(bytes);
        if (static_cast<std::size_t>(msg.CalculateSize()) != bytes.size())
            throw engine::ArgumentException("!= (Parameter 'receiveBytes.Length')");
        return msg;
    }

    // Datagrams dropped because they came from another sender than the server.
    long long DroppedFromStrangers() const { return strangerDrops_.load(); }
    const engine::UdpEndpoint& ServerEndpoint() const { return server_; }
    int LocalPort() const { return client ? client->LocalPort() : 0; }

protected:
    // A new IPv4 socket on a free local port, "UDP at Port: " and its number in the log, and the
    // server's address as the default remote.
    void Connect() {
        Close();
        server_ = ChooseServerEndpoint(_host, _port);
        auto socket = std::make_unique<engine::UdpSocket>();
        engine::Debug::Log("UDP at Port: " + std::to_string(socket->LocalPort()));
        socket->Connect(server_.address, server_.port);
        socket->SetReceiveHandler([this](const std::error_code& ec, std::span<const std::uint8_t> bytes,
                                         const engine::UdpEndpoint& from) { OnReceived(ec, bytes, from); });
        receiveBytes.reserve(64 * 1024);
        client = std::move(socket);
    }

    void Close() {
        if (client) client->Close();  // joins the worker: no completion runs after this
        client.reset();
        messageAwaited.store(false);
        bytesReady.store(false);
        receiveBytes.clear();
    }

    void OnDestroy() override { Close(); }

    std::unique_ptr<engine::UdpSocket> client;
    std::vector<std::uint8_t> receiveBytes;
    std::atomic<bool> messageAwaited{false};

private:
    // Worker thread.
    void OnReceived(const std::error_code& ec, std::span<const std::uint8_t> bytes, const engine::UdpEndpoint& from) {
        if (!ec && !(from == server_)) {
            ++strangerDrops_;
            {
                std::lock_guard lock(strangersMutex_);
                if (strangersSeen_.insert(from.ToString()).second) newStrangers_.push_back(from.ToString());
            }
            if (client && client->BeginReceive()) return;  // still awaiting the server's datagram
            messageAwaited.store(false);
            return;
        }
        if (ec) {
            std::lock_guard lock(strangersMutex_);
            receiveError_ = ec.message();
        } else {
            receiveBytes.assign(bytes.begin(), bytes.end());
            bytesReady.store(true);
        }
        messageAwaited.store(false);
    }

    // Main thread: one warning per stranger, and receive errors into the log.
    void ReportStrangers() {
        std::vector<std::string> strangers;
        std::string error;
        {
            std::lock_guard lock(strangersMutex_);
            strangers.swap(newStrangers_);
            error.swap(receiveError_);
        }
        for (const auto& s : strangers)
            engine::Debug::LogWarning("UDP: datagrams from " + s + " dropped (not the server " + server_.ToString() + ")");
        if (!error.empty()) engine::Debug::LogError("UDP receive failed: " + error);
    }

    engine::UdpEndpoint server_;
    std::atomic<bool> bytesReady{false};
    std::atomic<long long> strangerDrops_{0};
    std::mutex strangersMutex_;
    std::set<std::string> strangersSeen_;
    std::vector<std::string> newStrangers_;
    std::string receiveError_;
    std::string sendBuffer_;
};

}  // namespace Tolvern::Online
