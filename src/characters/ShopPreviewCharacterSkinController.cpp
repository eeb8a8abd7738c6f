/*
 * Keeps a preview model in step with the skin controller on the same object while enabled.
 * Enabling subscribes to both skin events and then copies the current ids; afterwards the handlers
 * forward the requested id and leave the record argument unused. Disabling removes the same two
 * handlers.
 */
#include "characters/ShopPreviewCharacterSkinController.h"

#include "characters/MenuCharacterSkin.h"
#include "characters/SkinController.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void ShopPreviewCharacterSkinController::OnEnable() {
    _skinController = GetComponent<SkinController>();
    if (!_skinController) return;
    _skinController->OnBodySkinChangedAction.Add(this, &ShopPreviewCharacterSkinController::BodyRequested);
    _skinController->OnHeadSkinChangedAction.Add(this, &ShopPreviewCharacterSkinController::HeadRequested);
    // Requests made while this was disabled went unheard, so the model catches up from the record
    // here.
    if (_menuCharacterSkin) {
        _menuCharacterSkin->SetBodySkin(_skinController->PlayerCurrentSkin.BodySkinID);
        _menuCharacterSkin->SetHeadSkin(_skinController->PlayerCurrentSkin.HeadSkinID);
    }
}

void ShopPreviewCharacterSkinController::OnDisable() {
    if (!_skinController) return;
    _skinController->OnBodySkinChangedAction.Remove(this, &ShopPreviewCharacterSkinController::BodyRequested);
    _skinController->OnHeadSkinChangedAction.Remove(this, &ShopPreviewCharacterSkinController::HeadRequested);
}

void ShopPreviewCharacterSkinController::BodyRequested(CharacterSkinID, int id) {
    if (_menuCharacterSkin) _menuCharacterSkin->SetBodySkin(id);
}

void ShopPreviewCharacterSkinController::HeadRequested(CharacterSkinID, int id) {
    if (_menuCharacterSkin) _menuCharacterSkin->SetHeadSkin(id);
}

}  // namespace Tolvern
