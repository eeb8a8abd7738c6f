/*
 * Turns a peer container's case into fixed text for display; the names are string literals, so the
 * returned view stays valid for the whole run and allocates nothing.
 */
#include "online/messages/PeerMessages.h"

namespace Tolvern::Online::PeerMessages {

std::string_view CaseName(PeerMessageContainer::MessageOneofCase c) {
    switch (c) {
        case PeerMessageContainer::MessageOneofCase::None: return "None";
        case PeerMessageContainer::MessageOneofCase::PeerBind: return "PeerBind";
        case PeerMessageContainer::MessageOneofCase::PeerMessage: return "PeerMessage";
        case PeerMessageContainer::MessageOneofCase::PeerWhoAmI: return "PeerWhoAmI";
    }
    return "?";
}

}  // namespace Tolvern::Online::PeerMessages
