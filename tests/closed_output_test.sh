#!/usr/bin/env bash
# The game keeps playing and saves when whoever read its output has gone away (a
# closed terminal, a log reader that quit): writes to a closed pipe must not kill it.
# Usage: closed_output_test.sh BINARY
set -u
binary=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'wait 2\ndump\nwait 2\ndump\nquit\n' |
  { "$binary" --headless --data-dir "$data" --now 2026-03-10T12:00:00 --script - 2>&1; echo $? >"$data/status"; } |
  head -c 1 >/dev/null
status=$(cat "$data/status")
if [ "$status" -ne 0 ]; then
  echo "exit status $status with its output closed"
  exit 1
fi
