/*
 * Checks the layer numbers, the combined mask and the handler choice of Layers against the
 * engine's own name lookup. The names are written out again here, so a renamed layer or a wrong
 * pairing shows as a mismatch.
 */
#include "core/Layers.h"

#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"

using Tolvern::Layers;
using engine::LayerMask;

// Six neighbouring bits from 8 on are 0x3F << 8 = 0x3F00.
TEST(Layers, NumbersComeFromTheLayerTable) {
    EXPECT_EQ(Layers::PaintPlatformLayer(), LayerMask::NameToLayer("PaintablePlatform"));
    EXPECT_EQ(Layers::PaintEnvironmentLayer(), LayerMask::NameToLayer("PaintableEnvironment"));
    EXPECT_EQ(Layers::CharacterLayer(), LayerMask::NameToLayer("CharacterHitCollider"));
    EXPECT_EQ(Layers::TowerLayer(), LayerMask::NameToLayer("Tower"));
    EXPECT_EQ(Layers::TurretLayer(), LayerMask::NameToLayer("Turret"));
    EXPECT_EQ(Layers::LootBoxLayer(), LayerMask::NameToLayer("RBLootBox"));
    // The project table numbers the six 8..13.
    EXPECT_EQ(Layers::AllLayersMask(), 0x3F00);
}

TEST(Layers, SwitchPicksTheHandlerOfTheLayer) {
    struct Case {
        int layer;
        char expect;
    } cases[] = {{Layers::PaintPlatformLayer(), 'p'}, {Layers::PaintEnvironmentLayer(), 'e'},
                 {Layers::CharacterLayer(), 'c'},     {Layers::TowerLayer(), 't'},
                 {Layers::TurretLayer(), 'u'},        {Layers::LootBoxLayer(), 'l'},
                 {0, '?'},                            {LayerMask::NameToLayer("DetectBlock"), '?'},
                 {-1, '?'}};
    // Expecting '?' for -1 also proves that the six names were found, since a missing one would
    // itself be -1 and match.
    for (const auto& c : cases)
        EXPECT_EQ(Layers::Switch<char>(c.layer, 'p', 'e', 'c', 't', 'u', 'l', '?'), c.expect) << c.layer;
}
