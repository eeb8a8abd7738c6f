#pragma once
// The headless game's lines about the remote-configuration service: one per reply ("[remote]
// reply: cohort local, 1 variable: camera_height_multiplier") and one per failed request.
#include <string>

namespace Tolvern::App {

// What a reply body says, for its line.
std::string RemoteReplyLine(const std::string& body);
// The status of an error notification ("AT error!!! Status code: X\nWith message: Y"), without
// the reply's body.
std::string RemoteErrorLine(const std::string& error);

}  // namespace Tolvern::App
