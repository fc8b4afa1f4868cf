#!/usr/bin/env bash
# Applies the shipped schema and content to an empty database of a PostgreSQL server.
# Usage: scripts/load-postgres.sh DATABASE   (connection from the PG* environment variables)
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postgres.sh"
[ $# -eq 1 ] || { echo "usage: $0 DATABASE" >&2; exit 2; }
qz_pg_load "$1"
