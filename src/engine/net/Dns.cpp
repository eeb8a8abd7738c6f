/*
 * Resolves a host name with a blocking asio lookup and returns the distinct addresses as text, in
 * resolver order.
 */
#include "engine/net/Dns.h"

#include <algorithm>

#include <asio/ip/tcp.hpp>

#include "engine/core/Exceptions.h"

namespace engine {

std::vector<IpAddress> Dns::GetHostAddresses(const std::string& host) {
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    std::error_code ec;
    // The service is left empty because the port is not used.
    auto results = resolver.resolve(host, "", ec);
    std::vector<IpAddress> out;
    if (ec) {
        // These codes mean the name has no address, which is an answer and not a failure.
        if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
            ec == asio::error::no_data)
            return out;
        throw SocketException(ec.message());
    }
    for (const auto& entry : results) {
        auto address = entry.endpoint().address();
        IpAddress ip{address.to_string(), address.is_v6()};
        if (std::find(out.begin(), out.end(), ip) == out.end()) out.push_back(std::move(ip));
    }
    return out;
}

}  // namespace engine
