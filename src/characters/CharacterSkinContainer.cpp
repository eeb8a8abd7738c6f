/*
 * Maps item ids to skin objects and picks a default when an id cannot be shown. The map is built
 * from Skins on the first lookup, so entries added later are not seen until it is built again.
 * GetSkinOfId throws on an unknown id, FindSkinOfId and ItemOfId return null, and ResolveSkin
 * builds on those two to add the kind check and the fallback.
 */
#include "characters/CharacterSkinContainer.h"

#include "core/Ext.h"
#include "economy/ShopItem.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

namespace Tolvern {

void CharacterSkinContainer::BuildDictionary() {
    _skins.clear();
    _built = true;
    for (const SkinObject& entry : Skins) {
        if (!entry.dbItem) {
            engine::Debug::LogError("Skin entry without an item in " + Common::Ext::GetPath(transform()), this);
            continue;
        }
        int key = entry.dbItem->GetID();
        // The first entry with an id wins. If two entries share id 5, the second is reported and
        // ignored.
        if (_skins.count(key)) {
            engine::Debug::LogWarning(engine::Format("Skin duplicate: ID {0}, Name >{1}<", key, entry.dbItem->name),
                                      this);
            continue;
        }
        _skins.emplace(key, entry);
    }
}

// Null can mean an unknown id or an entry whose object is not set.
engine::GameObject* CharacterSkinContainer::FindSkinOfId(int id) {
    if (!_built) BuildDictionary();
    auto it = _skins.find(id);
    return it == _skins.end() ? nullptr : it->second.Skin;
}

ShopItem* CharacterSkinContainer::ItemOfId(int id) {
    if (!_built) BuildDictionary();
    auto it = _skins.find(id);
    return it == _skins.end() ? nullptr : it->second.dbItem;
}

// Throws only for an unknown id; an entry without an object still returns null.
engine::GameObject* CharacterSkinContainer::GetSkinOfId(int id) {
    if (!_built) BuildDictionary();
    auto it = _skins.find(id);
    if (it == _skins.end())
        throw engine::KeyNotFoundException(engine::Format("Cant find skin of id: {0}\t\n<color=yellow>{1}</color>\t\n",
                                                          id, Common::Ext::GetPath(transform())));
    return it->second.Skin;
}

engine::GameObject* CharacterSkinContainer::ResolveSkin(int id, int defaultId, bool head) {
    const char* kind = head ? "head" : "body";
    // The item's class decides the kind, so a body id asked for as a head gives null even though
    // the container holds it.
    auto ofKind = [this, head](int key) -> engine::GameObject* {
        engine::GameObject* go = FindSkinOfId(key);
        ShopItem* item = ItemOfId(key);
        bool right = head ? dynamic_cast<HeadShopItem*>(item) != nullptr : dynamic_cast<BodyShopItem*>(item) != nullptr;
        return right ? go : nullptr;
    };
    if (engine::GameObject* found = ofKind(id)) return found;
    // When the id is the default itself it has already failed, so it is not tried again.
    engine::GameObject* fallback = id == defaultId ? nullptr : ofKind(defaultId);
    if (!fallback) {
        engine::Debug::LogError(engine::Format("No {0} skin of id {1} nor the default {2} in {3}; the current skin stays",
                                               kind, id, defaultId, Common::Ext::GetPath(transform())),
                                this);
        return nullptr;
    }
    // The insert succeeds only the first time. With id 9 missing and default 1, two calls both
    // return the object of 1 but log one warning.
    if (_warnedIds.insert(id).second)
        engine::Debug::LogWarning(engine::Format("No {0} skin of id {1} in {2}; showing the default {3}", kind, id,
                                                 Common::Ext::GetPath(transform()), defaultId),
                                  this);
    return fallback;
}

}  // namespace Tolvern
