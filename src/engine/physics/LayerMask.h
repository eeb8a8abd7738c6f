#pragma once
// Physics layers: 32 numbered layers with names, masks (1 << layer) and the matrix of layer
// pairs that may make contacts. Layers 0..7 are the engine's own ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI"); the project names layers 8..31 and the ignored pairs in
// data/engine/layers.json, read the first time any layer is looked up. Queries never read the
// matrix: they look only at the mask they are given.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kFirstUserLayer = 8;

    // The engine's layers only, every pair colliding.
    LayerTable();

    // Reads the project part of the table from JSON text. Bad entries are logged and skipped;
    // text that does not parse at all logs an error and leaves the table unchanged.
    bool LoadJson(std::string_view text, std::string_view origin);
    bool LoadFile(const std::string& path);

    int NameToLayer(std::string_view name) const;  // -1 when no layer has the name
    const std::string& LayerToName(int layer) const;  // "" when unnamed or out of range

    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    // Mask of the layers that collide with `layer` (the matrix row).
    int GetCollisionMask(int layer) const;

    // The table the game runs with (loaded lazily from the data folder).
    static LayerTable& Current();
    static std::string DefaultPath();

private:
    std::array<std::string, kLayerCount> names_;
    std::array<unsigned, kLayerCount> collides_;  // bit b of row a: a and b may make contacts
};

// Layer masks: bit n stands for layer n.
struct LayerMask {
    int value = 0;

    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kUILayer = 5;
    static constexpr int kEverything = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static int NameToLayer(std::string_view name) { return LayerTable::Current().NameToLayer(name); }
    static std::string LayerToName(int layer) { return LayerTable::Current().LayerToName(layer); }
    // OR of the masks of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LayerTable::kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace engine
