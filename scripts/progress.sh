# Stage lines and build progress for scripts/run and scripts/test (sourced, not run).
# Everything goes to stderr: the game's own lines on stdout stay as they are. On a terminal the
# build shows one line that updates in place ("build: 312/965 steps, 32%, 4 min"); when stderr
# is not a terminal, or CI=true, only one line per stage and its end is written.
#
#   progress_begin NAME            the script's name in the lines
#   progress_stage TEXT            "NAME: TEXT"
#   progress_build LOG CMD...      runs CMD with its output in LOG, showing ninja's progress;
#                                  returns CMD's exit status

progress_name=script
progress_live=0
progress_begin() {
  progress_name=$1
  if [[ -t 2 && "${CI:-}" != true && "${TERM:-dumb}" != dumb ]]; then progress_live=1; else progress_live=0; fi
}

progress_stage() { echo "$progress_name: $*" >&2; }

progress_elapsed() {
  local s=$(($(date +%s) - $1))
  if ((s < 60)); then echo "${s} s"; else echo "$((s / 60)) min $((s % 60)) s"; fi
}

progress_build() {
  local log=$1
  shift
  local start pid status step
  start=$(date +%s)
  "$@" >"$log" 2>&1 &
  pid=$!
  if ((progress_live)); then
    while kill -0 "$pid" 2>/dev/null; do
      # Ninja's last "[done/total]" line; the build's own output stays in the log.
      step=$(tail -n 20 "$log" 2>/dev/null | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1 | tr -d '[]')
      if [[ -n "$step" ]]; then
        printf '\r\033[K%s: building, %s steps, %s%%, %s' "$progress_name" "$step" \
          "$((${step%/*} * 100 / ${step#*/}))" "$(progress_elapsed "$start")" >&2
      else
        printf '\r\033[K%s: building (checking what changed), %s' "$progress_name" "$(progress_elapsed "$start")" >&2
      fi
      sleep 1
    done
    printf '\r\033[K' >&2
  fi
  status=0
  wait "$pid" || status=$?
  if ((status == 0)); then
    step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 | tr -d '[]')
    progress_stage "built in $(progress_elapsed "$start")${step:+ (${step#*/} steps)}"
  fi
  return "$status"
}
