#pragma once
// The socket side of a TCP link: the client stream, its frame reader and writer, and the
// link's connection record.
#include <memory>

#include "engine/net/TcpClient.h"
#include "online/transport/ConnectionData.h"
#include "online/transport/NetworkMsgReader.h"
#include "online/transport/NetworkMsgWriter.h"

namespace Tolvern::Online {

class NetworkConnection {
public:
    virtual ~NetworkConnection() = default;

    virtual NetworkMsgWriter* Writer() { return writer_.get(); }
    // Closes the socket (when there is one) and forgets it.
    virtual void Disconnect();
    // A socket exists, it reports itself connected, and it can be read and written.
    virtual bool IsConnected();

    engine::TcpClient* Stream() const { return client.get(); }
    engine::TcpClient* Client() const { return client.get(); }
    NetworkMsgReader* Reader() const { return reader_.get(); }
    const ConnectionData& Data() const { return data_; }

protected:
    NetworkConnection() : data_(ConnectionData::Create()) {}

    // The socket is the stream: the frame layer reads and writes it directly.
    std::unique_ptr<engine::TcpClient> client;
    std::unique_ptr<NetworkMsgReader> reader_;
    std::unique_ptr<NetworkMsgWriter> writer_;
    ConnectionData data_;
};

}  // namespace Tolvern::Online
