#!/usr/bin/env bash
# Runs the extract import benchmark on the desktop database and on a private PostgreSQL
# server started for the run, as the test script starts one for the tests:
#   bench/run-import-bench.sh [records [population]]     (default 1000000 records, population 1)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/../scripts/postgres.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}" postgresql postgresql-client
qz_build

export QZ_PG_ADMIN_PASSWORD="adm-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export QZ_DB_PASSWORD="qzUser-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
trap qz_pg_stop EXIT
qz_pg_start
export QZ_TEST_PGHOST=127.0.0.1 QZ_TEST_PGPORT=$QZ_PG_PORT QZ_TEST_PGTEMPLATE=qz_template QZ_TEST_PGUSER=QZUser

"$QZ_BUILD/bin/import_bench" "$@"
