#!/usr/bin/env bash
# Runs the report validation benchmark on the desktop database and on a private PostgreSQL
# server started for the run, as the test script starts one for the tests:
#   bench/run-validation-bench.sh [records]     (default 1000000)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/../scripts/postgres.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}" postgresql postgresql-client
qz_build

qz_pg_start_private

"$QZ_BUILD/bench/validation_bench" "$@"
