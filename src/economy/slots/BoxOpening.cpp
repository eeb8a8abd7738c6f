#include "economy/slots/BoxOpening.h"

#include "core/MainMenu.h"
#include "economy/boxes/BoxContainer.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace Tolvern {

void SlotBoxOpening::OpenBoxByIndex(int boxIndex) {
    OnOpenBox.Raise(boxIndex);
    MainMenu* menu = MainMenu::Instance();
    if (!menu || !menu->BoxContainer) {
        engine::Debug::LogWarning(engine::Format("No box container in the menu: box {0} is not opened", boxIndex));
        return;
    }
    menu->BoxContainer->OpenBoxByIndex(boxIndex, false, false);
}

}  // namespace Tolvern
