/*
 * Checks that the text widget stores markup unchanged and that only explicit layout requests raise
 * its refresh count.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

class TextTest : public engine::testing::EngineTest {};

TEST_F(TextTest, KeepsTextAsWrittenAndCountsLayoutRefreshes) {
    auto* t = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    EXPECT_EQ(t->text(), "");
    t->SetText("<color=yellow>Kaori</color> <sprite=0>");
    EXPECT_EQ(t->text(), "<color=yellow>Kaori</color> <sprite=0>");
    EXPECT_EQ(t->layoutRefreshCount(), 0);  // setting text does not lay it out
    t->ForceMeshUpdate();
    // A second request with unchanged text still counts: the counter records calls, not changes.
    t->ForceMeshUpdate();
    EXPECT_EQ(t->layoutRefreshCount(), 2);
    EXPECT_EQ(t->color, engine::Color::white);
    EXPECT_EQ(t->fontMaterial, nullptr);
}

}  // namespace
