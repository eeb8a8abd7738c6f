/*
 * Takes the link down and tells whether it is up.
 */
#include "online/transport/NetworkConnection.h"

namespace Tolvern::Online {

void NetworkConnection::Disconnect() {
    if (!client) return;
    // The reader and writer hold raw pointers to the socket, so they go before it is destroyed.
    auto closing = std::move(client);
    reader_.reset();
    writer_.reset();
    if (closing->Connected()) closing->Close();
}

bool NetworkConnection::IsConnected() { return client && client->IsOpen() && client->Connected(); }

}  // namespace Tolvern::Online
