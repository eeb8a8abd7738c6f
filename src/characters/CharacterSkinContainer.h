#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/SkinObject.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {
class ShopItem;
}

namespace Tolvern {

// A model's skin objects by skin id (the item's database id).
class CharacterSkinContainer : public engine::Behaviour {
public:
    // --- template values
    std::vector<SkinObject> Skins;

    // The object of that id. An id the container does not hold throws
    // "Cant find skin of id: {0}\t\n<color=yellow>{1}</color>\t\n" with the container's path.
    engine::GameObject* GetSkinOfId(int id);
    // The same lookup without the throw.
    engine::GameObject* FindSkinOfId(int id);
    bool Contains(int id) { return FindSkinOfId(id) != nullptr; }

    // The object to show for `id`, falling back to the kind's default item (`defaultId`) when
    // the container lacks it: one warning per missing id and container. Null (and an error)
    // when the default is missing too.
    // `head` picks the kind: an entry of the other kind counts as missing.
    engine::GameObject* ResolveSkin(int id, int defaultId, bool head);
    // The item behind an id, or null.
    ShopItem* ItemOfId(int id);

    // The editor's hooks: the dictionary is rebuilt before saving; loading does nothing.
    void OnBeforeSerialize() { BuildDictionary(); }
    void OnAfterDeserialize() {}

private:
    void BuildDictionary();

    std::unordered_map<int, SkinObject> _skins;
    bool _built = false;
    std::set<int> _warnedIds;
};

}  // namespace Tolvern
