#pragma once
// The record each TCP link creates together with itself. Nothing reads or updates it after
// creation. The pre-shared key is a setting (TOLVERN_ONLINE_PSK in the environment, empty when
// unset): it is never kept in the sources, never logged and never printed.
#include <string>

#include "engine/text/DateTime.h"

namespace Tolvern::Online {

struct ConnectionData {
    std::string Id;
    engine::DateTime LastPing;
    std::string psk;

    // Reads the key from its setting.
    static ConnectionData Create();
    // Clears the id and stamps the current local time.
    void Reset();
};

}  // namespace Tolvern::Online
