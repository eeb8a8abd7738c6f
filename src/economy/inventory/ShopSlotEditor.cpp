/*
 * Destroys itself on Awake, so its pointer fields do nothing here.
 */
#include "economy/inventory/ShopSlotEditor.h"

namespace Tolvern {

void ShopSlotEditor::Awake() {
    engine::Object::Destroy(this);
}

}  // namespace Tolvern
