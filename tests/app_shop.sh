#!/usr/bin/env bash
# The main shop in the headless app: the bundled shop script, on a save holding 300 gems, buys
# 600 coins for 30 gems, claims the daily gun box and buys the large box for 140 gems, and the
# console prints the wallet before and after; a restart finds that wallet saved; a second
# visit the same day gets no second daily box, and with 100 gems left the large box is refused
# and nothing is spent on it.
# Usage: tests/app_shop.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_shop: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { TOLVERN_DATA_DIR=$data "$APP" "$@" 2>>"$data/err.log"; }
has() { grep -qxF "$1" <<<"$2"; }
cards=MainMenu/MainShop/MainShopCanvas/Viewport/Cards

out=$(run --realtime --gems 300 --tutorials-done --input "$SRC/data/input/shop.txt") || fail "shop script exit $?: $out"
has "[wallet] before: 0 coins, 300 gems" "$out" || fail "wallet before: $(grep -F '[wallet]' <<<"$out")"
has "[analytics] money_bought_for_gems gems_price=30 amount=600" "$out" || fail "no coins for gems: $out"
has "[analytics] loot_box_unlocked reason=lootbox_open_daily_reward placement=shop" "$out" || fail "no daily box: $out"
has "[analytics] loot_box_unlocked reason=large_lootbox_open_buy_in_shop placement=shop" "$out" || fail "no large box: $out"
after=$(grep -E '^\[wallet\] after: [0-9]+ coins, 130 gems$' <<<"$out") || fail "wallet after: $(grep -F '[wallet]' <<<"$out")"
coins=$(sed -E 's/^\[wallet\] after: ([0-9]+) coins.*/\1/' <<<"$after")
((coins >= 600)) || fail "fewer than the 600 coins bought: $after"

# A restart shows the same wallet.
out=$(run --seconds 3) || fail "restart exit $?"
has "[wallet] before: $coins coins, 130 gems" "$out" || fail "after a restart: $(grep -F '[wallet]' <<<"$out")"

# The same day again: the daily card waits (its tap does nothing), the coins cost 30 more gems,
# and 100 gems do not buy the large box.
out=$(run --realtime --seconds 8 --input-line "2.5 click MainMenu/Canvas/MainShopButton" \
  --input-line "3.0 click $cards/Slot0/Card0_CoinRewardComponent/Button" \
  --input-line "4.0 click $cards/Slot3/Card3_DailyLootboxRewardComponent/Button" \
  --input-line "5.0 drag $cards/Slot3/Card3_DailyLootboxRewardComponent/Button -800 0 0.3" \
  --input-line "6.0 click $cards/Slot5/Card5_YellowLootboxRevardComponent/Button") || fail "second visit exit $?: $out"
! grep -qF "loot_box_unlocked" <<<"$out" || fail "a box opened on the second visit: $out"
has "[wallet] after: $((coins + 600)) coins, 100 gems" "$out" || fail "second visit: $(grep -F '[wallet]' <<<"$out")"
! grep -E '^\[(error|exception)\]' "$data/err.log" || fail "error lines on the console"
echo "app_shop: ok"
