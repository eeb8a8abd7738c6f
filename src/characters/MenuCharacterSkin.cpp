/*
 * Swaps the visible head or body object of a menu model: the container resolves an id to an
 * object, the old object is hidden and the slot then points at the new one.
 */
#include "characters/MenuCharacterSkin.h"

#include "characters/CharacterSkin.h"
#include "characters/CharacterSkinContainer.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void MenuCharacterSkin::SetSkin(int id, engine::GameObject*& slot, SkinType type) {
    if (!_skinContainer) {
        engine::Debug::LogError("MenuCharacterSkin without a skin container on " + gameObject()->name(), this);
        return;
    }
    const bool head = type == SkinType::Head;
    engine::GameObject* next = _skinContainer->ResolveSkin(
        id, head ? CharacterSkin::DefaultHeadId() : CharacterSkin::DefaultBodyId(), head);
    if (!next) return;
    // Hiding comes before showing, so picking the skin already worn leaves it visible.
    if (slot && slot->name() != "Head") slot->SetActive(false);
    next->SetActive(true);
    slot = next;
    // Listeners get the requested id, even when the default item is shown.
    if (head) _onHeadSkinChanged.Invoke(id);
}

void MenuCharacterSkin::ApplyDebugSkin() {
    SetBodySkin(_debugBody);
    SetHeadSkin(_debugHead);
}

}  // namespace Tolvern
