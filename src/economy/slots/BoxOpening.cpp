#include "economy/slots/BoxOpening.h"

#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace Tolvern {

void SlotBoxOpening::OpenBoxByIndex(int boxIndex) {
    OnOpenBox.Raise(boxIndex);
    // The box container and its reveal are not part of this build yet: the opening is logged.
    engine::Debug::Log(engine::Format("Open loot box {0}", boxIndex));
}

}  // namespace Tolvern
