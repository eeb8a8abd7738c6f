#pragma once

namespace Tolvern::Online {

// Closes the online transport; the match leaves through it when the device is offline.
class IDisconnect {
public:
    virtual ~IDisconnect() = default;
    virtual void Disconnect() = 0;
};

}  // namespace Tolvern::Online
