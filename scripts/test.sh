#!/usr/bin/env bash
# Installs what is missing (PostgreSQL included), builds, starts a private PostgreSQL on
# 127.0.0.1 and runs every test with CTest.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postgres.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}" postgresql postgresql-client xvfb xauth poppler-utils
qz_build

qz_pg_start_private

cd "$QZ_BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
