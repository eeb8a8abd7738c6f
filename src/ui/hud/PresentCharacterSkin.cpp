/*
 * Swaps a presented character's body and head objects and outlines the chosen ones. SetSkin hides
 * the old parts before it looks up the new, and the outline calls then act on the parts it stored.
 */
#include "ui/hud/PresentCharacterSkin.h"

#include "characters/CharacterSkinContainer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void PresentCharacterSkin::SetSkin(const CharacterSkinID& skin) {
    if (_bodyObject) _bodyObject->SetActive(false);
    // The default head is exempt and stays visible.
    if (_headObject && _headObject->name() != kDefaultHead) _headObject->SetActive(false);
    if (_skinContainer) {
        _bodyObject = _skinContainer->FindSkinOfId(skin.BodySkinID);
        _bodyId = skin.BodySkinID;
        if (_bodyObject) _bodyObject->SetActive(true);
        // Id 0 looks up no head and leaves the stored one as it was.
        if (skin.HeadSkinID != 0) {
            _headObject = _skinContainer->FindSkinOfId(skin.HeadSkinID);
            if (_headObject) _headObject->SetActive(true);
        }
    }
    _onHeadSkinChanged.Invoke(skin.HeadSkinID);
    _headId = skin.HeadSkinID;
}

void PresentCharacterSkin::SetOutline() { Outline(kOutline); }
void PresentCharacterSkin::HideOutline() { Outline(0); }

void PresentCharacterSkin::Outline(float scale) {
    for (engine::GameObject* part : {_bodyObject, _headObject}) {
        if (!part) continue;
        // The search includes inactive children, so hidden parts can be changed too.
        if (auto* mesh = part->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            if (auto material = mesh->material()) material->SetFloat("_OutlineScale", scale);
    }
}

}  // namespace Tolvern
