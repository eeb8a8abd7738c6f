#pragma once
// Host name resolution: every address the system resolver gives, deduplicated, in its order
// ("localhost" may give ::1 and 127.0.0.1).
#include <string>
#include <vector>

namespace engine {

struct IpAddress {
    std::string text;  // numeric form, "127.0.0.1" or "::1"
    bool v6 = false;
    bool operator==(const IpAddress&) const = default;
};

class Dns {
public:
    // Numeric addresses resolve to themselves. A name with no address gives an empty list;
    // a resolver failure other than "no such host" throws SocketException.
    static std::vector<IpAddress> GetHostAddresses(const std::string& host);
};

}  // namespace engine
