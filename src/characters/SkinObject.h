#pragma once

namespace engine {
class GameObject;
}

namespace Tolvern {

class ShopItem;

// One wearable skin of a model: its item, its id and the scene object that shows it.
struct SkinObject {
    ShopItem* dbItem = nullptr;
    int SkinID = 0;
    engine::GameObject* Skin = nullptr;
};

}  // namespace Tolvern

namespace Tolvern {

// Two skin entries are the same when they show the same scene object.
struct SkinObjectComparer {
    bool operator()(const SkinObject& a, const SkinObject& b) const { return a.Skin == b.Skin; }
};

}  // namespace Tolvern
