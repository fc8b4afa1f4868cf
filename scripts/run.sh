#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the desktop database.
set -euo pipefail
source "$(dirname "$0")/common.sh"
qz_install "${QZ_BUILD_PACKAGES[@]}"
qz_build
qz_odbc_env
exec "$QZ_BUILD/bin/qzdv" "$@"
