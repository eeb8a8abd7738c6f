/*
 * Turns the box content file into checked settings for the loot boxes, or into one error message.
 * Parsing keeps a fixed order because later sections lean on earlier ones: groups are resolved to
 * catalogue loots, then the boxes name those groups, and then each box's group is checked for what
 * its draw needs. The fixed loots, box kinds, animation clips and scene numbers follow. A broken
 * rule throws, and Parse turns that into a logged error and a null result, so a caller gets either
 * complete content or none.
 */
#include "economy/boxes/BoxContent.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "economy/GunSO.h"
#include "economy/LootCatalogue.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

namespace Tolvern {

namespace {

using Json = nlohmann::ordered_json;

// Marks a broken rule of the content file. It is thrown from any depth and does not leave Parse,
// which adds the file name.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The returned reference points into j, so the document has to stay alive while it is used. The
// where text is passed along so that the message names the place of the missing key.
const Json& Need(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw Bad(where + ": missing \"" + key + "\"");
    return j.at(key);
}

// Values are read as float; callers that need a whole number cast the result, which drops any
// fraction.
float Number(const Json& j, const char* key, const std::string& where) {
    const Json& v = Need(j, key, where);
    if (!v.is_number()) throw Bad(where + ": \"" + key + "\" is not a number");
    return v.get<float>();
}

// Four channels in the order red, green, blue, alpha. Only the count and the type are checked, not
// the range.
engine::Color ColorOf(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) throw Bad(where + ": a colour is four numbers");
    for (const Json& v : j)
        if (!v.is_number()) throw Bad(where + ": a colour is four numbers");
    return engine::Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}

// A loot without an item also answers false, because dynamic_cast of a null pointer gives null.
bool IsGun(const LootSO* loot) { return loot && dynamic_cast<GunSO*>(loot->Loot()) != nullptr; }

}  // namespace

std::unique_ptr<BoxContent> BoxContent::Load(const LootCatalogue& catalogue, std::string& error) {
    std::string text;
    // A file that cannot be read is reported the same way as one with bad content: through error,
    // the log and a null result.
    try {
        text = engine::Resources::ReadAllText(kFile);
    } catch (const std::exception& e) {
        error = std::string("Box content: ") + e.what();
        engine::Debug::LogError(error);
        return nullptr;
    }
    return Parse(text, catalogue, error);
}

std::unique_ptr<BoxContent> BoxContent::Parse(const std::string& text, const LootCatalogue& catalogue,
                                              std::string& error) {
    // Filled step by step and owned here, so an exit by exception frees the partly built content.
    auto content = std::make_unique<BoxContent>();
    try {
        Json root;
        // Parsing has its own handler only to mark the message as a syntax problem rather than a
        // broken rule.
        try {
            root = Json::parse(text);
        } catch (const std::exception& e) {
            throw Bad(std::string("not JSON: ") + e.what());
        }
        // Groups: names of catalogue loots.
        const Json& groups = Need(root, "groups", "root");
        if (!groups.is_object()) throw Bad("\"groups\" is not an object");
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            const std::string where = "group \"" + it.key() + "\"";
            if (!it.value().is_array() || it.value().empty()) throw Bad(where + ": not a list of loots");
            auto group = std::make_unique<LootGroupDB>();
            // Order and repeats are kept as written, because the box checks below refer to loots
            // by position. The group stores the pointers the catalogue hands out, so those loots
            // must outlive this content.
            for (const Json& n : it.value()) {
                if (!n.is_string()) throw Bad(where + ": a loot name is not text");
                LootSO* loot = catalogue.FindLoot(n.get<std::string>());
                if (!loot) throw Bad(where + ": no loot named \"" + n.get<std::string>() + "\"");
                group->LootSO.push_back(loot);
            }
            content->_groups[it.key()] = std::move(group);
        }
        // No box has to name these two groups, so the box checks below would not notice that one
        // is missing.
        for (const char* required : {"WeaponGridGroup", "ChooserGroup"})
            if (!content->_groups.count(required)) throw Bad(std::string("group \"") + required + "\" is missing");

        // The three boxes, each once, in any order in the file; kept by box index.
        const Json& boxes = Need(root, "boxes", "root");
        if (!boxes.is_array()) throw Bad("\"boxes\" is not a list");
        // Sized up front so that each box can be written at its own index whatever its place in
        // the file.
        content->_boxes.assign(3, BoxGroupSettings{});
        std::set<std::string> seen;
        for (const Json& b : boxes) {
            const Json& nameJ = Need(b, "box", "a box");
            const std::string name = nameJ.is_string() ? nameJ.get<std::string>() : std::string();
            int index = -1;
            for (int i = 0; i < 3; ++i)
                if (name == kBoxNames[i]) index = i;
            const std::string where = "box \"" + name + "\"";
            if (index < 0) throw Bad(where + ": not a box kind");
            if (!seen.insert(name).second) throw Bad(where + ": listed twice");
            BoxGroupSettings& s = content->_boxes[static_cast<size_t>(index)];
            s.box = name;
            const Json& groupJ = Need(b, "group", where);
            s.group = groupJ.is_string() ? groupJ.get<std::string>() : std::string();
            if (!content->_groups.count(s.group)) throw Bad(where + ": no group \"" + s.group + "\"");
            const Json& weights = Need(b, "weights", where);
            if (!weights.is_array() || weights.empty()) throw Bad(where + ": \"weights\" is not a list of rows");
            // Each rarity from 0 to 2 may have one row at most, and a rarity may be left out. A
            // weight of zero is accepted, and the total is not checked.
            std::set<int> rarities;
            for (const Json& w : weights) {
                LootWeight row;
                row.Rarness = static_cast<int>(Number(w, "Rarness", where));
                row.Weight = Number(w, "Weight", where);
                if (row.Rarness < 0 || row.Rarness > 2) throw Bad(where + ": rarity " + std::to_string(row.Rarness));
                if (row.Weight < 0) throw Bad(where + ": a negative weight");
                if (!rarities.insert(row.Rarness).second) throw Bad(where + ": rarity listed twice");
                s.weights.push_back(row);
            }
        }
        // Unknown and repeated names were refused above, so finding all three here means the list
        // holds each box exactly once.
        for (const char* name : kBoxNames)
            if (!seen.count(name)) throw Bad(std::string("box \"") + name + "\" is missing");

        // What the boxes' draws need of their groups.
        LootGroupDB* gun = content->_groups[content->_boxes[0].group].get();
        // Checked before any indexing: positions up to 11 are read below, which takes 12 entries.
        if (gun->LootLenght() < 12) throw Bad("the gun box's group needs at least 12 loots");
        // Positions 5 to 7 are left out here because the block below checks them by name.
        for (int p : {0, 1, 2, 3, 4, 8, 9, 10, 11})
            if (!IsGun(gun->LootSO[static_cast<size_t>(p)]))
                throw Bad("the gun box's group: position " + std::to_string(p) + " is not a gun");
        {
            // Three positions must yield three different names, so their order is free but a
            // repeat or a non-gun fails: BLOBBER twice leaves at most two names in the set.
            std::set<std::string> heroWay;
            for (int p = 5; p <= 7; ++p)
                if (IsGun(gun->LootSO[static_cast<size_t>(p)])) heroWay.insert(gun->LootSO[static_cast<size_t>(p)]->Loot()->LootName());
            if (heroWay != std::set<std::string>{"AUTOMATIC RIFLE", "BLOBBER", "GRENADE GUN"})
                throw Bad("the gun box's group: positions 5 to 7 must hold the hero way's guns");
        }
        LootGroupDB* cloth = content->_groups[content->_boxes[1].group].get();
        bool rareHead = false;
        // One loot has to meet both conditions; a rare body skin and a common head skin together
        // do not count.
        for (LootSO* loot : cloth->LootSO)
            if (loot->Rarness() == 1 && dynamic_cast<HeadShopItem*>(loot->Loot())) rareHead = true;
        if (!rareHead) throw Bad("the cloth box's group needs a rare head skin");
        LootGroupDB* large = content->_groups[content->_boxes[2].group].get();
        if (large->LootLenght() < 5) throw Bad("the large box's group needs at least 5 loots");
        for (int p = 0; p < 5; ++p)
            if (!IsGun(large->LootSO[static_cast<size_t>(p)]))
                throw Bad("the large box's group: position " + std::to_string(p) + " is not a gun");
        {
            // Indexing would insert an empty entry for an unknown name, but this group's presence
            // was checked above.
            LootGroupDB* grid = content->_groups["WeaponGridGroup"].get();
            std::set<WeaponType> types;
            for (LootSO* loot : grid->LootSO) {
                if (!IsGun(loot)) throw Bad("group \"WeaponGridGroup\": \"" + loot->name + "\" is not a gun");
                types.insert(static_cast<GunSO*>(loot->Loot())->WeaponType());
            }
            if (!types.count(WeaponType::Pistol) || !types.count(WeaponType::Bazooka))
                throw Bad("group \"WeaponGridGroup\" needs the pistol and the bazooka");
        }

        const Json& fixed = Need(root, "notRepeatable", "root");
        // A value that is not text and a name the catalogue does not know end in the same error,
        // since both leave loot null.
        auto fixedLoot = [&](const char* key) {
            const Json& n = Need(fixed, key, "notRepeatable");
            LootSO* loot = n.is_string() ? catalogue.FindLoot(n.get<std::string>()) : nullptr;
            if (!loot) throw Bad(std::string("notRepeatable: \"") + key + "\" names no loot");
            return loot;
        };
        content->_health = fixedLoot("_healtSO");
        content->_money = fixedLoot("_moneySO");
        content->_clothToken = fixedLoot("_clothLootboxSO");

        const Json& kinds = Need(root, "lootboxKinds", "root");
        if (!kinds.is_array()) throw Bad("\"lootboxKinds\" is not a list");
        for (const Json& k : kinds) {
            const Json& nameJ = Need(k, "name", "a box kind");
            const std::string where = "box kind \"" + (nameJ.is_string() ? nameJ.get<std::string>() : "") + "\"";
            LootboxSO kind;
            kind._lootboxItemIndex = static_cast<int>(Number(k, "_lootboxItemIndex", where));
            kind._lootboxTimeToOpen = static_cast<int>(Number(k, "_lootboxTimeToOpen", where));
            const Json& sprite = Need(k, "_lootboxSprite", where);
            const Json& disabled = Need(k, "_disabledlootbox", where);
            // The main sprite must have a name, while the disabled one may be an empty text.
            if (!sprite.is_string() || !disabled.is_string() || sprite.get<std::string>().empty())
                throw Bad(where + ": sprites are names");
            kind._lootboxSprite = sprite.get<std::string>();
            kind._disabledlootbox = disabled.get<std::string>();
            if (kind._lootboxItemIndex < 0 || kind._lootboxItemIndex > 2) throw Bad(where + ": no such box index");
            if (kind._lootboxTimeToOpen <= 0) throw Bad(where + ": the time to open must be positive");
            // Names and kinds are parallel lists matched by index in Kind, so both are extended
            // together, and only after the checks on this entry. A name that is not text makes get
            // throw here, before either list grows.
            content->_kindNames.push_back(nameJ.get<std::string>());
            content->_kinds.push_back(kind);
        }
        // Each box index needs at least one kind that opens in 7200 s, which is two hours; kinds
        // with other positive times may stand beside it.
        for (int i = 0; i < 3; ++i) {
            bool regular = false;
            for (const LootboxSO& k : content->_kinds)
                if (k._lootboxItemIndex == i && k._lootboxTimeToOpen == 7200) regular = true;
            if (!regular) throw Bad("no regular box kind (7200 s) for box " + std::to_string(i));
        }
        const LootboxSO* quick = content->Kind("ShortLootboxSO");
        if (!quick || quick->_lootboxTimeToOpen != 5) throw Bad("the short box kind \"ShortLootboxSO\" (5 s) is missing");

        const Json& clips = Need(root, "clips", "root");
        if (!clips.is_array()) throw Bad("\"clips\" is not a list");
        for (const Json& c : clips) {
            const Json& nameJ = Need(c, "name", "a clip");
            engine::AnimationClip clip;
            clip.name = nameJ.is_string() ? nameJ.get<std::string>() : std::string();
            const std::string where = "clip \"" + clip.name + "\"";
            // Clip searches the clips stored so far, so a second clip of the same name is caught
            // before it is added.
            if (clip.name.empty() || content->Clip(clip.name)) throw Bad(where + ": no name, or listed twice");
            clip.length = Number(c, "length", where);
            if (clip.length <= 0) throw Bad(where + ": the length must be positive");
            // Optional: a missing or non-boolean value reads as false instead of being an error.
            clip.loop = c.contains("loop") && c["loop"].is_boolean() && c["loop"].get<bool>();
            if (c.contains("events"))
                for (const Json& e : c["events"]) {
                    engine::AnimationEvent ev;
                    ev.time = Number(e, "time", where);
                    const Json& f = Need(e, "function", where);
                    ev.functionName = f.is_string() ? f.get<std::string>() : std::string();
                    if (ev.functionName.empty()) throw Bad(where + ": an event names no handler");
                    // Both ends are allowed, so in a clip of length 2 an event may sit at 0 or at
                    // exactly 2.
                    if (ev.time < 0 || ev.time > clip.length) throw Bad(where + ": an event outside the clip");
                    clip.events.push_back(ev);
                }
            content->_clips.push_back(std::move(clip));
        }
        // Returns the time of the first event with that handler and throws when the clip or the
        // event is missing, so a call that ignores the result, as for CardFlip below, serves as an
        // existence check.
        auto eventTime = [&](const char* clipName, const char* fn) {
            const engine::AnimationClip* clip = content->Clip(clipName);
            if (!clip) throw Bad(std::string("clip \"") + clipName + "\" is missing");
            for (const engine::AnimationEvent& e : clip->events)
                if (e.functionName == fn) return e.time;
            throw Bad(std::string("clip \"") + clipName + "\" has no event " + fn);
        };
        // Equal times are refused too, so the order does not depend on how events at the same
        // moment are run.
        if (eventTime("Open", "LootBoxFall") >= eventTime("Open", "Explode"))
            throw Bad("clip \"Open\": LootBoxFall must come before Explode");
        for (const char* fn : {"CardSetInventory", "MoveSlide", "CameraShake"}) eventTime("CardFlip", fn);
        for (const char* name : {"CameraShake", "LittleShake", "ClothLootboxReady", "ClothLootboxIdle",
                                 "ClothLootboxNotEnough"})
            if (!content->Clip(name)) throw Bad(std::string("clip \"") + name + "\" is missing");

        const Json& scene = Need(root, "scene", "root");
        BoxSceneSettings& s = content->_scene;
        s.multiCardPool = static_cast<int>(Number(scene, "multiCardPool", "scene"));
        s.rouletteCards = static_cast<int>(Number(scene, "rouletteCards", "scene"));
        if (s.multiCardPool < 15) throw Bad("scene: the multi-card pool needs at least 15 cards");
        if (s.rouletteCards < 14) throw Bad("scene: the roulette needs at least 14 cards");
        s.rouletteCardWidth = Number(scene, "rouletteCardWidth", "scene");
        s.rouletteRotateSpeed = Number(scene, "rouletteRotateSpeed", "scene");
        s.rouletteDampingSpeed = Number(scene, "rouletteDampingSpeed", "scene");
        if (s.rouletteCardWidth <= 0 || s.rouletteRotateSpeed <= 0 || s.rouletteDampingSpeed <= 0)
            throw Bad("scene: the roulette's width and speeds must be positive");
        // Each key must carry all four numbers; a missing tangent is refused rather than taken as
        // 0.
        for (const Json& k : Need(scene, "ricochetCurve", "scene"))
            s.ricochetCurve.AddKey(engine::Keyframe{Number(k, "time", "scene"), Number(k, "value", "scene"),
                                                    Number(k, "inTangent", "scene"), Number(k, "outTangent", "scene")});
        s.boxSceneAmbient = ColorOf(Need(scene, "boxSceneAmbient", "scene"), "scene");
        const Json& weapon = Need(scene, "weaponLight", "scene");
        const Json& clothLight = Need(scene, "clothLight", "scene");
        s.weaponCamera = ColorOf(Need(weapon, "CameraColor", "scene"), "scene");
        s.weaponUpper = ColorOf(Need(weapon, "UpperLightColor", "scene"), "scene");
        s.clothCamera = ColorOf(Need(clothLight, "CameraColor", "scene"), "scene");
        s.clothUpper = ColorOf(Need(clothLight, "UpperLightColor", "scene"), "scene");
        for (const Json& p : Need(scene, "wallPieces", "scene")) {
            // Only the count is tested here; an entry that is not a number makes get throw a
            // library error, which the second handler reports.
            if (!p.is_array() || p.size() != 3) throw Bad("scene: a wall piece's direction is three numbers");
            s.wallPieces.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        s.flipBookFrames = static_cast<int>(Number(scene, "flipBookFrames", "scene"));
        if (s.flipBookFrames < 1) throw Bad("scene: the flip-book needs a frame");
    } catch (const Bad& e) {
        // Bad derives from std::exception, so its handler has to stand before the general one,
        // which takes what the JSON library itself throws.
        error = std::string("Box content: ") + kFile + ": " + e.what();
        engine::Debug::LogError(error);
        return nullptr;
    } catch (const std::exception& e) {
        error = std::string("Box content: ") + kFile + ": " + e.what();
        engine::Debug::LogError(error);
        return nullptr;
    }
    return content;
}

// Uses find because indexing would add an empty group for an unknown name. The content owns the
// group, so the pointer is good only as long as the content lives.
LootGroupDB* BoxContent::Group(const std::string& name) {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : it->second.get();
}

// The result points into the clip list, so adding a clip may invalidate it; Parse is done with
// each result before it adds another.
const engine::AnimationClip* BoxContent::Clip(const std::string& name) const {
    for (const engine::AnimationClip& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Relies on _kindNames and _kinds having the same length and order. The result points into _kinds
// and must not be kept longer than the content.
const LootboxSO* BoxContent::Kind(const std::string& name) const {
    for (size_t i = 0; i < _kinds.size(); ++i)
        if (_kindNames[i] == name) return &_kinds[i];
    return nullptr;
}

}  // namespace Tolvern
