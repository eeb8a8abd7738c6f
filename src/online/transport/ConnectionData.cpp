/*
 * Fills a link's record: the key comes from the environment when set, and a reset keeps that key.
 */
#include "online/transport/ConnectionData.h"

#include <cstdlib>

namespace Tolvern::Online {

ConnectionData ConnectionData::Create() {
    ConnectionData d;
    if (const char* key = std::getenv("TOLVERN_ONLINE_PSK")) d.psk = key;
    return d;
}

void ConnectionData::Reset() {
    Id.clear();
    LastPing = engine::DateTime::Now();
}

}  // namespace Tolvern::Online
