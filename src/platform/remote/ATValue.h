#pragma once
// Values carried by the remote-configuration SDK: event parameters, reply variables and the
// small stores. A map keeps its pairs in the order they were added, as the service and the
// stores see them; keys are unique.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace AT {

// std::monostate stands for "no value" (a JSON null) and for kinds the SDK does not take
// (nested objects, arrays): stores skip it and variables ignore it.
using ATValue = std::variant<std::monostate, int32_t, int64_t, double, bool, std::string>;
using ATMap = std::vector<std::pair<std::string, ATValue>>;

inline const ATValue* Find(const ATMap& map, const std::string& key) {
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}
inline ATValue* Find(ATMap& map, const std::string& key) {
    for (auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}
// Adds the pair; false (and nothing added) when the key is already there.
inline bool Add(ATMap& map, std::string key, ATValue value) {
    if (Find(map, key)) return false;
    map.emplace_back(std::move(key), std::move(value));
    return true;
}
// Replaces the key's value, or adds the pair at the end.
inline void Set(ATMap& map, const std::string& key, ATValue value) {
    if (ATValue* at = Find(map, key)) *at = std::move(value);
    else map.emplace_back(key, std::move(value));
}

// The runtime's name of a value's kind, for error texts.
inline const char* KindName(const ATValue& value) {
    switch (value.index()) {
        case 1: return "System.Int32";
        case 2: return "System.Int64";
        case 3: return "System.Double";
        case 4: return "System.Boolean";
        case 5: return "System.String";
        default: return "null";
    }
}

}  // namespace AT
