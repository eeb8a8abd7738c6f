#!/usr/bin/env bash
# The remote-configuration queue of the headless app survives kill -9: a run without the network
# queues its events in ATCache.json and is killed; the next run, with the app's own stand-in
# service, sends every one of them and its own, one "[remote] reply" line each, and leaves the
# queue empty. Nothing of the API token reaches the queue or the log.
# Usage: tests/app_remote.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_remote: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export TOLVERN_REMOTE_CONFIG_TOKEN=app-remote-test-token

TOLVERN_DATA_DIR=$data "$APP" --mode first-session --seed 3 --offline --realtime >/dev/null 2>&1 &
pid=$!
queued=0
for _ in $(seq 1 600); do
  queued=$(grep -c '"event_id"' "$data/ATCache.json" 2>/dev/null)
  ((queued >= 2)) && break
  sleep 0.05
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
queued=$(grep -c '"event_id"' "$data/ATCache.json") || fail "no queue file after the kill"
((queued >= 2)) || fail "only $queued events queued before the kill"

out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl 2>"$data/err.log") || fail "exit $?: $out"
replies=$(grep -c '^\[remote\] reply: cohort local' <<<"$out")
# The killed run's events, then as many as the same brawl sends from a fresh folder (its
# initialization, level start and end, and whatever the match itself raises).
fresh=$(mktemp -d)
own=$(TOLVERN_DATA_DIR=$fresh "$APP" --mode team-brawl 2>/dev/null | grep -c '^\[remote\] reply: cohort local')
rm -rf "$fresh"
((own >= 3)) || fail "a fresh team brawl got only $own replies"
((replies == queued + own)) || fail "$replies replies for $queued queued events and $own new ones: $(grep '^\[remote\]' <<<"$out")"
[[ $(tr -d ' \n' <"$data/ATCache.json") == "[]" ]] || fail "the queue is not empty: $(cat "$data/ATCache.json")"
! grep -q app-remote-test-token "$data/ATCache.json" "$data/tolvern.log" "$data/err.log" || fail "the token was written"
! grep -E '^\[(error|exception)\]' "$data/err.log" || fail "error lines on the console"
exit 0
