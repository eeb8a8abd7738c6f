/*
 * Swaps the body and head objects shown on a character. SetSkin asks the container for both
 * objects, hides the old ones, shows the new ones and tells listeners about the head. The
 * requested ids are kept in _characterSkinID, while each slot's SkinID records what is really
 * shown, which may be the default.
 */
#include "characters/CharacterSkin.h"

#include "characters/CharacterSkinContainer.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

namespace {

bool IsBareHead(const engine::GameObject* go) { return go && go->name() == "Head"; }

engine::SkinnedMeshRenderer* RendererOn(const engine::GameObject* go) {
    return go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

}  // namespace

int CharacterSkin::DefaultBodyId() { return ShopItem::DefaultBody ? ShopItem::DefaultBody->GetID() : -1; }
int CharacterSkin::DefaultHeadId() { return ShopItem::DefaultHead ? ShopItem::DefaultHead->GetID() : -1; }

void CharacterSkin::Awake() {
    if (!_skinContainer) return;
    // The result is dropped on purpose, as the call is made for the copies it creates. Passing
    // true includes hidden skins.
    for (const SkinObject& s : _skinContainer->Skins)
        if (s.Skin)
            for (auto* r : s.Skin->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) r->materials();
}

void CharacterSkin::SetSkin(const CharacterSkinID& characterSkinID) {
    _characterSkinID = characterSkinID;
    if (!_skinContainer) {
        engine::Debug::LogError("CharacterSkin without a skin container on " + gameObject()->name(), this);
        return;
    }
    const int bodyId = characterSkinID.BodySkinID;
    const int headId = characterSkinID.HeadSkinID;
    // Look both up before hiding anything, so a slot that cannot be shown keeps its skin.
    engine::GameObject* body = _skinContainer->ResolveSkin(bodyId, DefaultBodyId(), false);
    // A head id of 0 means no head skin: nothing is looked up, and the worn one is just hidden.
    engine::GameObject* head = headId != 0 ? _skinContainer->ResolveSkin(headId, DefaultHeadId(), true) : nullptr;
    const bool changeHead = headId == 0 || head != nullptr;

    // Hiding comes before showing, so choosing the skin already worn leaves it visible. In the
    // other order it would end up hidden.
    if (body && _currentBodySkin.Skin) _currentBodySkin.Skin->SetActive(false);
    if (changeHead && _currentHeadSkin.Skin && !IsBareHead(_currentHeadSkin.Skin))
        _currentHeadSkin.Skin->SetActive(false);
    if (body) {
        _currentBodySkin.Skin = body;
        // If id 7 is missing and the default is 1, the lookup of 7 does not match the object
        // shown, so 1 is stored.
        _currentBodySkin.SkinID = _skinContainer->FindSkinOfId(bodyId) == body ? bodyId : DefaultBodyId();
        body->SetActive(true);
    }
    if (head) {
        _currentHeadSkin.Skin = head;
        head->SetActive(true);
    }
    // Listeners get the requested head id, 0 included, and run before the slot's SkinID is
    // updated.
    _onHeadSkinChanged.Invoke(headId);
    if (changeHead) _currentHeadSkin.SkinID = head && _skinContainer->FindSkinOfId(headId) != head ? DefaultHeadId() : headId;
}

engine::SkinnedMeshRenderer* CharacterSkin::GetBodySkinRenderer() const { return RendererOn(_currentBodySkin.Skin); }
engine::SkinnedMeshRenderer* CharacterSkin::GetHeadSkinRenderer() const { return RendererOn(_currentHeadSkin.Skin); }

}  // namespace Tolvern
