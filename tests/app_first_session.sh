#!/usr/bin/env bash
# A new player's first session through the headless app (--mode first-session, its bundled
# script, from a fresh save): the tutorial level, the menu tutorials as they come (the hero
# way's first reward, the pistol's upgrade for coins and cards, the first box's timer and its
# opening, the weapon choice), three won team brawls, a box opened by its timer, a purchase in
# the shop, the hero way's skin box and the skin it opens; the run ends with the wallet, the changed loots, the hero way, the slots and the
# tutorial steps done. A second run on that save shows the same state and repeats no finished
# tutorial.
# Usage: tests/app_first_session.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_first_session: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
has() { grep -qxF -- "$1" <<<"$2"; }
state() { grep -E '^\[(state\]|result\] slot [0-9]:|wallet\] after:)' <<<"$1"; }

out=$(TOLVERN_DATA_DIR=$data "$APP" --mode first-session --seed 3 2>"$data/err.log") ||
  fail "exit $?: $(grep -F -e '[result]' -e '[error]' <<<"$out") $(grep -F '[error]' "$data/err.log")"
for line in "[result] Tutorial: win, reason tutorial_done" \
  "[result] next button: tutorial done and saved, then mode TeamBrawlOffMode" \
  "[analytics] loot_box_unlocked reason=lootbox_open_by_timer_finish placement=menu" \
  "[analytics] loot_box_unlocked reason=lootbox_open_daily_reward placement=shop" \
  "[state] loot PistolLootSO: level 1 (from 0), 0 cards (from 0)" \
  "[state] tutorial level: done; menu tutorials: current 4, finished 4" \
  "[analytics] hero_way_conversion reason=hero_way_item_gold_panel_click" \
  "[analytics] loot_box_unlocked reason=lootbox_cloth_open_in_hero_way placement=hero_way" \
  "[result] slot 0: gun box (7200 s), WaitForTimerStart"; do
  has "$line" "$out" || fail "missing '$line' in: $(grep -F -e '[result]' -e '[state]' <<<"$out")"
done
# The skin box's roulette draws one skin (which one is the seed's luck).
grep -qE '^\[state\] skins opened: [A-Za-z]+LootSO$' <<<"$out" || fail "skins: $(grep -F '[state] skins' <<<"$out")"
(($(grep -cE '^\[result\] TeamBrawl: win, reason ' <<<"$out") == 3)) || fail "not three won brawls: $(grep -F '[result] TeamBrawl' <<<"$out")"
grep -qE '^\[result\] session: 4 matches \(Tutorial: win, reason tutorial_done(; TeamBrawl: win, [^;)]*){3}\)$' <<<"$out" ||
  fail "session line: $(grep -F '[result] session' <<<"$out")"
# The menu tutorials' steps, each reported once and in order.
steps=$(grep -oP '^\[analytics\] main_menu_tutorial step=\K.*' <<<"$out" | paste -sd' ')
[[ "$steps" == "1_hero_way_panel_click 2_lootbox_open 3_hero_way_back_button_click 4_shop_open 5_pistol_select 6_pistol_upgrade 7_gun_shop_close 8_lootbox_info_panel_open 9_lootbox_timer_start 10_timer_lootbox_open 11_shop_open 12_bazooka_selected" ]] ||
  fail "menu tutorial steps: $steps"
for step in "0 HeroWayFirstLootboxTutorial" "1 PistolUpgradeTutorial" "2 ShortLootBoxTimerTutorial" "3 LootboxOpenTutorial"; do
  has "[state] menu tutorial $step: done" "$out" || fail "step $step not done: $(grep -F '[state] menu' <<<"$out")"
done
grep -qE '^\[wallet\] after: [1-9][0-9]* coins, 0 gems$' <<<"$out" || fail "wallet: $(grep -F '[wallet]' <<<"$out")"
grep -qE '^\[state\] hero way: 30 cups, track at item 4 of 85 \(0/10 cups\)$' <<<"$out" || fail "hero way: $(grep -F 'hero way' <<<"$out")"
grep -qE '^\[time\] [0-9.]+ s of game time in [0-9.]+ s wall' <<<"$out" || fail "no time line"
! grep -E '^\[(error|exception)\]' "$data/err.log" || fail "error lines on the console"
first=$(state "$out")

# The same save again: the same state. The third gun box opened (the shop's daily box) counts
# the weapon choice as done, so no step resumes; a tap on the hero way's strip, the first step's
# control, opens the hero way and reports no step again.
out=$(TOLVERN_DATA_DIR=$data "$APP" --seconds 6 --input-line "4 click MainMenu/Canvas/HeroWayStrip/OpenButton" 2>>"$data/err.log") ||
  fail "second run exit $?: $(grep -F '[result]' <<<"$out") $(grep -F '[error]' "$data/err.log")"
# (A slot's box is compared by its kind: this run starts without the session's network, so a
# regular box shows its no-connection state.)
kept() { grep -F -e '[state]' -e '[result] slot' | sed -E 's/^(\[result\] slot [0-9]: .*\)), [A-Za-z]+$/\1/'; }
[[ "$(kept <<<"$first")" == "$(kept <<<"$(state "$out")")" ]] ||
  fail "a second run shows another state: $(state "$out")"
has "$(grep -F '[wallet] after:' <<<"$first" | sed 's/after/before/')" "$out" || fail "wallet on restart: $(grep -F '[wallet]' <<<"$out")"
has "[analytics] hero_way_conversion reason=hero_way_open" "$out" || fail "the strip's tap did not open the hero way"
! grep -F main_menu_tutorial <<<"$out" || fail "a finished menu tutorial step ran again"
! grep -qF '[tutorial]' <<<"$out" || fail "the tutorial level ran again"
echo "app_first_session: ok"
