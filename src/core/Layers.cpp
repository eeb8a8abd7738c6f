/*
 * Finds the numbers of the game's named layers and joins them into one bit mask.
 */
#include "core/Layers.h"

#include "engine/physics/LayerMask.h"

namespace Tolvern {

const Layers::LayerNumbers& Layers::Numbers() {
    using engine::LayerMask;
    // Filled on the first call and kept, so the layer names must be set up by then. The values are
    // positional and must follow the member order of LayerNumbers.
    static const LayerNumbers numbers{
        LayerMask::NameToLayer("PaintablePlatform"), LayerMask::NameToLayer("PaintableEnvironment"),
        LayerMask::NameToLayer("CharacterHitCollider"), LayerMask::NameToLayer("Tower"),
        LayerMask::NameToLayer("Turret"), LayerMask::NameToLayer("RBLootBox")};
    return numbers;
}

int Layers::AllLayersMask() {
    const LayerNumbers& n = Numbers();
    // A missing layer (-1) adds nothing rather than shifting by a negative count.
    auto bit = [](int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; };
    // Layers 8 and 10 alone would give 256 | 1024 = 1280.
    return static_cast<int>(bit(n.platform) | bit(n.environment) | bit(n.character) | bit(n.tower) |
                            bit(n.turret) | bit(n.lootBox));
}

}  // namespace Tolvern
