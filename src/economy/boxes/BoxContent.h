#pragma once
// The loot boxes' content, read from data/economy/boxes.json and checked whole against the
// loot catalogue before anything uses it: the loot groups, each box's group and rarity weights,
// the loots every box can give (health, coins, cloth tokens), the box kinds of the slots, the
// clips of the box scene (lengths and events) and the scene's numbers. A bad file is one error
// naming the file and the entry, and no content.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/LootContainer.h"
#include "economy/LootGroupDB.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Tolvern {
using AnimationClipList = std::vector<engine::AnimationClip>;
}

namespace Tolvern {

class LootCatalogue;

struct BoxGroupSettings {
    std::string box;    // GunLootbox, SkinLootbox or LargeLootbox
    std::string group;  // a group's name
    std::vector<LootWeight> weights;
};

struct BoxSceneSettings {
    int multiCardPool = 15;
    int rouletteCards = 14;
    float rouletteCardWidth = 230;
    float rouletteRotateSpeed = 40;
    float rouletteDampingSpeed = 0.35f;
    engine::AnimationCurve ricochetCurve;
    engine::Color boxSceneAmbient{0.55f, 0.55f, 0.6f, 1};
    engine::Color weaponCamera, weaponUpper, clothCamera, clothUpper;
    std::vector<engine::Vector3> wallPieces;
    int flipBookFrames = 4;
};

class BoxContent {
public:
    static constexpr const char* kFile = "economy/boxes.json";
    // The three boxes in box-index order.
    static constexpr const char* kBoxNames[3] = {"GunLootbox", "SkinLootbox", "LargeLootbox"};

    // Reads and checks the file against the catalogue's loots; on a fault logs
    // "Box content: <file>: <what>", puts it in `error` and answers null.
    static std::unique_ptr<BoxContent> Load(const LootCatalogue& catalogue, std::string& error);
    static std::unique_ptr<BoxContent> Parse(const std::string& json, const LootCatalogue& catalogue,
                                             std::string& error);

    LootGroupDB* Group(const std::string& name);
    const BoxGroupSettings& Box(int boxIndex) const { return _boxes[static_cast<size_t>(boxIndex)]; }
    const AnimationClipList& Clips() const { return _clips; }
    const engine::AnimationClip* Clip(const std::string& name) const;
    const std::vector<LootboxSO>& Kinds() const { return _kinds; }
    const LootboxSO* Kind(const std::string& name) const;
    const BoxSceneSettings& Scene() const { return _scene; }
    LootSO* Health() const { return _health; }
    LootSO* Money() const { return _money; }
    LootSO* ClothToken() const { return _clothToken; }

private:
    std::map<std::string, std::unique_ptr<LootGroupDB>> _groups;
    std::vector<BoxGroupSettings> _boxes;
    AnimationClipList _clips;
    std::vector<LootboxSO> _kinds;
    std::vector<std::string> _kindNames;
    BoxSceneSettings _scene;
    LootSO* _health = nullptr;
    LootSO* _money = nullptr;
    LootSO* _clothToken = nullptr;
};

}  // namespace Tolvern
