#pragma once
// The game's physics layers by name, and the choice of a hit handler by the layer of the
// object that was hit. The numbers come from the project layer table; a name the table does
// not hold gives -1.
#include <functional>

namespace Tolvern {

class Layers {
public:
    template <class T>
    using Action = std::function<void(T)>;

    // Looked up once, the first time any of them is read.
    static int PaintPlatformLayer() { return Numbers().platform; }
    static int PaintEnvironmentLayer() { return Numbers().environment; }
    static int CharacterLayer() { return Numbers().character; }
    static int TowerLayer() { return Numbers().tower; }
    static int TurretLayer() { return Numbers().turret; }
    static int LootBoxLayer() { return Numbers().lootBox; }

    // Bit n set for each of the six layer numbers n.
    static int AllLayersMask();

    // The argument that belongs to `layer`, tested in the order platform, environment,
    // character, tower, turret, loot box; onUnknownHit when none matches.
    template <class T>
    static T Switch(int layer, T onPlatformHit, T onEnvironmentHit, T onCharacterHit, T onTowerHit, T onTurretHit,
                    T onLootBoxHit, T onUnknownHit) {
        const LayerNumbers& n = Numbers();
        if (layer == n.platform) return onPlatformHit;
        if (layer == n.environment) return onEnvironmentHit;
        if (layer == n.character) return onCharacterHit;
        if (layer == n.tower) return onTowerHit;
        if (layer == n.turret) return onTurretHit;
        if (layer == n.lootBox) return onLootBoxHit;
        return onUnknownHit;
    }

private:
    struct LayerNumbers {
        int platform, environment, character, tower, turret, lootBox;
    };
    static const LayerNumbers& Numbers();
};

}  // namespace Tolvern
