#pragma once
// Loading of the gun assets (one GunSO per weapon type) from a JSON data file: an object with
// a "Guns" array, each entry an asset with its name, display name, ids, weapon type (a number
// of WeaponType), base damage and stored level. An entry with an unknown type, a negative base
// damage or malformed fields is refused with an error naming the asset; the others load.
#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"

namespace Tolvern {

class GunSOAssets {
public:
    // weapons/GunSO.json in the game's data folder.
    static std::string DefaultPath();
    static std::vector<std::unique_ptr<GunSO>> Load(const std::string& path);
    static std::vector<std::unique_ptr<GunSO>> Parse(const std::string& json, const std::string& source);
};

}  // namespace Tolvern
