// A TCP byte stream from the gateway, read by the link over a real loopback connection that
// the peer closes after the input. Every message handed over came from a whole frame of at
// most 32767 bytes; a broken frame ends the reading with a read error, never with garbage.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "engine/log/Debug.h"
#include "online/transport/PeerMsgTCPClient.h"

namespace {

struct Setup {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    Setup() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::logEnabled = false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    Tolvern::Online::PeerMsgTCPClient link("127.0.0.1", setup.acceptor.local_endpoint().port());
    link.SetReadTimeout(std::chrono::milliseconds(200));
    link.Connect();
    if (!link.IsConnected()) std::abort();
    asio::ip::tcp::socket server(setup.io);
    setup.acceptor.accept(server);
    asio::write(server, asio::buffer(data, size));
    server.shutdown(asio::ip::tcp::socket::shutdown_send);

    size_t consumed = 0;
    for (;;) {
        try {
            bool any = false;
            link.ReceiveMessages([&](Tolvern::Online::PeerMessages::PeerMessageContainer& m) {
                any = true;
                size_t length = (static_cast<size_t>(data[consumed]) << 8) | data[consumed + 1];
                if (length > 32767 || consumed + 2 + length > size) std::abort();
                if (length > 0 && !m.Equals(Tolvern::Online::PeerMessages::PeerMessageContainer::Parser(
                                      std::span<const uint8_t>(data + consumed + 2, length))))
                    std::abort();
                consumed += 2 + length;
            });
            if (!any) break;
        } catch (const Tolvern::Online::NetworkMessageReadException& e) {
            // A body that is no envelope keeps the stream in step; anything else closed it.
            if (!link.IsConnected()) break;
            size_t length = (static_cast<size_t>(data[consumed]) << 8) | data[consumed + 1];
            consumed += 2 + length;
        } catch (const engine::IOException&) {
            break;  // the stream ended inside a length field
        }
    }
    if (consumed > size) std::abort();
    return 0;
}
