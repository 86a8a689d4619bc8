#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster, when Debian's postgresql
# package is installed: the cluster lives in a temporary folder, listens only on a
# socket in that folder (so runs side by side never collide), is named to the
# command in PURRLOX_TEST_PG, and is stopped and removed afterwards.
# Without the package (or with PURRLOX_TEST_PG already set) the command runs as is.
# Usage: scripts/with-postgres.sh COMMAND [ARGS...]
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1 || true)"
if [ -n "${PURRLOX_TEST_PG:-}" ] || [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  exec "$@"
fi
dir="$(mktemp -d /tmp/purrlox-pg.XXXXXX)"
as=()
if [ "$(id -u)" -eq 0 ]; then  # the server refuses to run as root
  chown postgres: "$dir"
  as=(runuser -u postgres --)
fi
port=5432
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres -A trust --no-sync >/dev/null
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -s \
  -o "-k $dir -c listen_addresses='' -p $port -c fsync=off -c max_connections=300" start
"${as[@]}" "$bin/createdb" -h "$dir" -p "$port" -U postgres purrlox_test
export PURRLOX_TEST_PG="postgresql:///purrlox_test?host=$dir&port=$port&user=postgres"
"$@"
