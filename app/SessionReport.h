#pragma once
// The console's account of a player's progress as a run ends (the wallet has its own line, see
// WalletReport.h): the loots whose level or cards differ from a fresh save's, the hero-way cups and where they stand on the track, and
// which tutorials are done. Read from the live menu and the saved records, so that a run on the
// same save shows the same lines.
#include <string>
#include <vector>

namespace Tolvern {
class BattlePass;
class LootDB;
class TutorialProvider;
}  // namespace Tolvern

namespace Tolvern::App {

// "track at item 3 of 85 (4/20 cups)" for a cup total; empty without a track.
std::string HeroWayPosition(const BattlePass* track, int totalCups);

// "[state] ..." lines: one "loot NAME: level L (from F), C cards
// (from D)" a changed loot, or "loot: as on a fresh save"; "hero way: 25 cups, track at ...";
// "tutorial level: done|not done; menu tutorials: current C, finished F"; one "menu tutorial N
// NAME: done|not done" a step. `fresh` is the loot database as a fresh save has it (null: the
// loot lines are left out); what the menu does not have is left out.
std::vector<std::string> StateLines(const LootDB* fresh);

// The lines of the running game (the menu's wallet, loot database, hero way and tutorials),
// beside the shipped catalogue read again from the data folder.
std::vector<std::string> StateLines();

}  // namespace Tolvern::App
