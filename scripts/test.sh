#!/usr/bin/env bash
# Installs what is missing (PostgreSQL included), builds, starts a private PostgreSQL on
# 127.0.0.1 and runs every test with CTest.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postgres.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}" postgresql postgresql-client xvfb xauth poppler-utils
qz_build

# Passwords of this run only; the login's holds lower-case letters on purpose.
export QZ_PG_ADMIN_PASSWORD="adm-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export QZ_DB_PASSWORD="qzUser-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
trap qz_pg_stop EXIT
qz_pg_start
export QZ_TEST_PGHOST=127.0.0.1 QZ_TEST_PGPORT=$QZ_PG_PORT QZ_TEST_PGTEMPLATE=qz_template QZ_TEST_PGUSER=QZUser

cd "$QZ_BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
