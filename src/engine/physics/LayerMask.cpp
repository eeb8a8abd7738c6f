/*
 * Keeps the layer names and the collision matrix, starting from built-in values and adding what a
 * JSON text supplies. Names are stored before the ignored pairs are read, because each pair is
 * resolved through the names already in the table. The shared table loads itself on first use and
 * the static mask helpers read from it, while separately built tables stay independent.
 * Out-of-range layers get a neutral answer or are ignored, never an error.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
// LayerToName returns a reference, so its out-of-range answer needs an object that outlives the
// call.
const std::string kEmpty;
}

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
    names_[4] = "Water";
    names_[LayerMask::kUILayer] = "UI";
    // All 32 bits set in each row: every pair collides, a layer with itself included.
    collides_.fill(~0u);
}

bool LayerTable::LoadJson(std::string_view text, std::string_view origin) {
    // The last argument turns exceptions off, so a syntax error arrives as a discarded value for
    // the next test.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("Layer table " + std::string(origin) + " is not a JSON object; engine layers only");
        return false;
    }
    auto warn = [&](const std::string& what) {
        Debug::LogWarning("Layer table " + std::string(origin) + ": " + what);
    };
    if (auto it = doc.find("layers"); it != doc.end() && it->is_object()) {
        // Applied in layer order, so a duplicated name keeps its lowest layer.
        std::vector<std::pair<int, std::string>> entries;
        for (auto& [key, value] : it->items()) {
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(key, &used);
                // stoi stops at the first non-digit: "9x" yields 9 with one character used, and
                // the length test turns it down.
                if (used != key.size()) layer = -1;
            } catch (const std::exception&) {
                layer = -1;
            }
            if (layer < kFirstUserLayer || layer >= kLayerCount || !value.is_string() ||
                value.get<std::string>().empty()) {
                warn("skipped layer entry \"" + key + "\"");
                continue;
            }
            entries.emplace_back(layer, value.get<std::string>());
        }
        // Object keys come in text order, where "10" precedes "9"; sorting on the parsed number
        // puts 9 first.
        std::sort(entries.begin(), entries.end());
        for (auto& [layer, name] : entries) {
            // This also refuses names already in the table, so an entry calling layer 9 "UI" is
            // dropped because layer 5 holds that name.
            if (NameToLayer(name) >= 0) {
                warn("duplicate layer name \"" + name + "\"");
                continue;
            }
            names_[layer] = name;
        }
    }
    if (auto it = doc.find("ignoreCollisions"); it != doc.end() && it->is_array()) {
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                warn("skipped malformed collision pair");
                continue;
            }
            int a = NameToLayer(pair[0].get<std::string>());
            int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                warn("collision pair names an unknown layer");
                continue;
            }
            IgnoreLayerCollision(a, b, true);
        }
    }
    // Skipped entries still count as success; only text that is not a JSON object fails.
    return true;
}

bool LayerTable::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Layer table " + path + " cannot be read; engine layers only");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return LoadJson(buffer.str(), path);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kEmpty;
    return names_[layer];
}

bool LayerTable::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    // With 3 and 9 ignored, bit 9 of row 3 is clear, the shift leaves 0 and the answer is true.
    return ((collides_[a] >> b) & 1u) == 0;
}

// Both rows are written so that the order of the arguments never matters; GetCollisionMask reads a
// single row and relies on this.
void LayerTable::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

int LayerTable::GetCollisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return static_cast<int>(collides_[layer]);
}

std::string LayerTable::DefaultPath() { return Resources::PathOf("engine/layers.json"); }

// A failed load still leaves a usable table with the engine's layers. Nothing called while loading
// may come back to Current(), since the static is still being initialised then.
LayerTable& LayerTable::Current() {
    static LayerTable table = [] {
        LayerTable t;
        t.LoadFile(DefaultPath());
        return t;
    }();
    return table;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can set the top bit without signed overflow.
    unsigned mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
