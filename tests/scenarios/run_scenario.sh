#!/usr/bin/env bash
# Runs one scripted headless session in a fresh data folder and checks that every
# line of the matching NAME.expect occurs in its standard output.
# Usage: run_scenario.sh BINARY SCRIPT
set -u
binary=$1
script=$2
expect="${script%.script}.expect"
data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT

"$binary" --headless --data-dir "$data" --script "$script" --now 2026-03-10T12:00:00 >"$out"
status=$?
if [ "$status" -ne 0 ]; then
  echo "exit status $status for $script"
  exit 1
fi
failed=0
if [ -f "$expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    if ! grep -qF -- "$line" "$out"; then
      echo "missing from output: $line"
      failed=1
    fi
  done <"$expect"
fi
if [ "$failed" -ne 0 ]; then
  echo "--- output ---"
  cat "$out"
fi
exit "$failed"
