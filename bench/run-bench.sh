#!/usr/bin/env bash
# Runs a benchmark on the desktop database and on a private PostgreSQL server started for
# the run, as the test script starts one for the tests:
#   bench/run-bench.sh import [records [population]]   the extract import (default 1000000, population 1)
#   bench/run-bench.sh validation [records]            the report validation builders (default 1000000)
#   bench/run-bench.sh duplicates [records]            the post-load passes (desktop database)
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,7p' "$0" >&2; exit 2; }
name=$1; shift
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/../scripts/postgres.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}" postgresql postgresql-client
qz_build

qz_pg_start_private

"$QZ_BUILD/bench/${name}_bench" "$@"
