/*
 * Checks how GameModeField applies saved mode flags to its table and to the royal battle button.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "ui/GameModeButton.h"
#include "ui/GameModeField.h"

namespace {

using namespace Tolvern;

class MenuStateFromSaves : public engine::testing::EngineTest {};

TEST_F(MenuStateFromSaves, SavedModeFlagsOnlyUnlockKnownModes) {
    auto* menu = engine::GameObject::Create("Modes");
    auto* field = menu->AddComponent<GameModeField>();
    auto* button = menu->AddComponent<GameModeButton>();
    auto* lock = engine::GameObject::Create("Lock");
    // The button starts as locked and the overlay as active, so the first call has to leave both
    // alone.
    button->_lockedField = lock;
    field->_battleRoyaleButton = button;

    // Deathmatch is not in the field's table, so its flag is dropped.
    field->SetGameModes({{GameMode::Deathmatch, true}, {GameMode::RoyalBattle, false}});
    EXPECT_FALSE(field->GameModes().ContainsKey(GameMode::Deathmatch));
    EXPECT_TRUE(button->IsLocked());  // a locked flag leaves the button as the scene has it
    EXPECT_TRUE(lock->activeSelf());

    // A saved false also counts: it overwrites the default true of TeamBrawl.
    field->SetGameModes({{GameMode::RoyalBattle, true}, {GameMode::TeamBrawl, false}});
    EXPECT_TRUE(field->GameModes()[GameMode::RoyalBattle]);
    EXPECT_FALSE(field->GameModes()[GameMode::TeamBrawl]);
    EXPECT_FALSE(button->IsLocked());
    EXPECT_FALSE(lock->activeSelf());
    // Neither call added or removed a mode.
    EXPECT_EQ(field->GameModes().Count(), 3);
}

}  // namespace
