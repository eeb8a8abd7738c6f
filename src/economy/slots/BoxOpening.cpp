/*
 * Forwards box openings to the main menu's box container and announces those the container is
 * ready to carry out.
 */
#include "economy/slots/BoxOpening.h"

#include "core/MainMenu.h"
#include "economy/boxes/BoxContainer.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace Tolvern {

// False as well when there is no menu or the menu has no container.
bool SlotBoxOpening::CanOpenBox(int boxIndex) {
    MainMenu* menu = MainMenu::Instance();
    return menu && menu->BoxContainer && menu->BoxContainer->CanOpenBox(boxIndex);
}

bool SlotBoxOpening::OpenBoxByIndex(int boxIndex) {
    MainMenu* menu = MainMenu::Instance();
    if (!menu || !menu->BoxContainer) {
        engine::Debug::LogWarning(engine::Format("No box container in the menu: box {0} is not opened", boxIndex));
        return false;
    }
    // A refused opening is not announced; the container logs why it refused.
    if (!menu->BoxContainer->CanOpenBox(boxIndex)) return menu->BoxContainer->OpenBoxByIndex(boxIndex, false, false);
    // Raised only once CanOpenBox has agreed, and before the container acts, so listeners run
    // ahead of the opening.
    OnOpenBox.Raise(boxIndex);
    return menu->BoxContainer->OpenBoxByIndex(boxIndex, false, false);
}

}  // namespace Tolvern
