#!/usr/bin/env bash
# Runs every fuzz target on its seed corpus for a while.
# Usage: tools/fuzz/run.sh BUILD_DIR SECONDS [TARGET...]   (default: every target)
# New inputs go to a scratch folder, so the seed corpus in the tree stays as it is;
# a finding is written to BUILD_DIR/fuzz/findings/ and the script exits non-zero.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"; seconds="$2"; shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_player_record fuzz_board_record fuzz_mission_record fuzz_settings_store
           fuzz_service_settings fuzz_remote_config fuzz_wall_clock fuzz_script)
fi
findings="$build/fuzz/findings"
mkdir -p "$findings"
status=0
for t in "${targets[@]}"; do
  corpus="$root/tests/fuzz/corpus/${t#fuzz_}"
  scratch="$(mktemp -d)"
  log="$build/fuzz/$t.log"
  if ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
     "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/$t-" "$scratch" "$corpus" >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "$t: no finding in ${seconds} s, $runs executions"
  else
    echo "$t: FINDING (see $log and $findings)"
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
