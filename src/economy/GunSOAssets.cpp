/*
 * Turns JSON text into GunSO objects, dropping what it cannot use. Load reads the file and hands
 * its text to Parse, which checks the root and passes each "Guns" entry to ParseGun. Read, syntax
 * and field errors are caught and logged where they occur, so the caller sees a shorter or empty
 * list instead.
 */
#include "economy/GunSOAssets.h"

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "engine/text/Format.h"

namespace Tolvern {

namespace {
using Json = nlohmann::ordered_json;

// One asset, or none with the reason logged under its name.
std::unique_ptr<GunSO> ParseGun(const Json& j, std::size_t index, const std::string& source) {
    // An entry without a string name is reported by its zero-based position: the second one is
    // "#1".
    std::string name = "#" + std::to_string(index);
    if (j.is_object() && j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    // Logs and yields a null pointer, so each check can leave the function in one statement.
    auto refuse = [&](const std::string& why) {
        engine::Debug::LogError("Gun asset " + name + " (" + source + "): " + why + "; not loaded");
        return std::unique_ptr<GunSO>();
    };
    if (!j.is_object()) return refuse("not an object");
    auto gun = std::make_unique<GunSO>();
    gun->name = name;
    // value() uses its default for a missing key only; a key of the wrong type throws, so "Level":
    // "x" ends in the catch below.
    try {
        gun->_lootName = j.value("_lootName", name);
        gun->ItemID = j.value("ItemID", 0);
        const int id = j.value("_id", 0);
        // Checked before the cast to 16 bits, where 65536 would wrap to 0 and pass for another id.
        if (id < 0 || id > 0xFFFF) return refuse(engine::Format("database id {0} outside 0..65535", id));
        gun->_id = static_cast<std::uint16_t>(id);
        gun->Level = j.value("Level", 0);
        if (!j.contains("_weaponType") || !j["_weaponType"].is_number_integer())
            return refuse("no weapon type");
        // Read wide and range-checked before the cast, so the enum never holds a number outside
        // 0..WeaponTypeCount - 1.
        const long long type = j["_weaponType"].get<long long>();
        if (type < 0 || type >= WeaponTypeCount) return refuse(engine::Format("unknown weapon type {0}", type));
        gun->_weaponType = static_cast<WeaponType>(type);
        if (!j.contains("DefaultDamage") || !j["DefaultDamage"].is_number_integer())
            return refuse("no DefaultDamage");
        gun->DefaultDamage = j["DefaultDamage"].get<int>();
        if (gun->DefaultDamage < 0) return refuse(engine::Format("negative DefaultDamage {0}", gun->DefaultDamage));
    } catch (const std::exception& e) {
        return refuse(std::string("bad field (") + e.what() + ")");
    }
    return gun;
}
}  // namespace

std::string GunSOAssets::DefaultPath() {
    return engine::Resources::PathOf("weapons/GunSO.json");
}

std::vector<std::unique_ptr<GunSO>> GunSOAssets::Parse(const std::string& text, const std::string& source) {
    std::vector<std::unique_ptr<GunSO>> guns;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Gun assets " + source + ": not JSON (" + e.what() + "); no gun loaded");
        return guns;
    }
    if (!root.is_object() || !root.contains("Guns") || !root["Guns"].is_array()) {
        engine::Debug::LogError("Gun assets " + source + ": no \"Guns\" array; no gun loaded");
        return guns;
    }
    std::size_t index = 0;
    // The index advances for refused entries too, so "#n" matches the position in the array.
    for (const Json& entry : root["Guns"])
        if (auto gun = ParseGun(entry, index++, source)) guns.push_back(std::move(gun));
    return guns;
}

std::vector<std::unique_ptr<GunSO>> GunSOAssets::Load(const std::string& path) {
    std::string text;
    try {
        text = engine::File::ReadAllText(path);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Gun assets: cannot read " + path + " (" + e.what() + "); no gun loaded");
        return {};
    }
    return Parse(text, path);
}

}  // namespace Tolvern
