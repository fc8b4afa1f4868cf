# Starts a private PostgreSQL server on 127.0.0.1 as a non-root user and prepares the login
# and the template database with the shipped schema and content.
# shellcheck shell=bash

qz_pg_bin() {
  ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

# Applies the shipped schema and content to a database, in the order of db/sql/files.txt
# (the desktop build reads the same list): qz_pg_load DB (PG* variables set).
qz_pg_load() {
  local db=$1 name
  grep -v '^#' "$QZ_ROOT/db/sql/files.txt" | while read -r name; do
    [ -n "$name" ] || continue
    psql -q -v ON_ERROR_STOP=1 -d "$db" -f "$QZ_ROOT/db/sql/postgres/$name" >/dev/null
  done
}

qz_pg_start() {
  local bin owner
  bin=$(qz_pg_bin)
  [ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; return 1; }
  QZ_PG_DIR=$(mktemp -d /tmp/qz-pg.XXXXXX)
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then owner=postgres; chown "$owner" "$QZ_PG_DIR"; fi
  QZ_PG_PORT=${QZ_PG_PORT:-$(( 20000 + RANDOM % 20000 ))}
  local as=(env)
  [ "$owner" != "$(id -un)" ] && as=(runuser -u "$owner" --)
  (umask 077; echo "$QZ_PG_ADMIN_PASSWORD" > "$QZ_PG_DIR/pw")
  [ "$owner" != "$(id -un)" ] && chown "$owner" "$QZ_PG_DIR/pw"
  "${as[@]}" "$bin/initdb" -D "$QZ_PG_DIR/data" -A scram-sha-256 -U qzadmin \
      --pwfile="$QZ_PG_DIR/pw" >"$QZ_PG_DIR/initdb.log" 2>&1 \
    || { cat "$QZ_PG_DIR/initdb.log" >&2; return 1; }
  "${as[@]}" "$bin/pg_ctl" -D "$QZ_PG_DIR/data" -l "$QZ_PG_DIR/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $QZ_PG_PORT -k $QZ_PG_DIR -c fsync=off" start >/dev/null \
    || { cat "$QZ_PG_DIR/server.log" >&2; return 1; }
  QZ_PG_STOP=("${as[@]}" "$bin/pg_ctl" -D "$QZ_PG_DIR/data" -m fast stop)
  export PGHOST=127.0.0.1 PGPORT=$QZ_PG_PORT PGUSER=qzadmin PGPASSWORD=$QZ_PG_ADMIN_PASSWORD
  psql -q -v ON_ERROR_STOP=1 -d postgres \
    -c "CREATE ROLE \"QZUser\" LOGIN CREATEDB PASSWORD '$QZ_DB_PASSWORD'" >/dev/null
  psql -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE qz_template OWNER \"QZUser\"" >/dev/null
  PGUSER=QZUser PGPASSWORD=$QZ_DB_PASSWORD qz_pg_load qz_template
}

qz_pg_stop() {
  if [ -n "${QZ_PG_STOP+x}" ]; then "${QZ_PG_STOP[@]}" >/dev/null 2>&1 || true; fi
  [ -n "${QZ_PG_DIR:-}" ] && rm -rf "$QZ_PG_DIR"
}

# Starts the private server with passwords of this run only (the login's holds lower-case
# letters on purpose), stops it when the calling script ends, and exports what the tests
# and benchmarks read to reach it.
qz_pg_start_private() {
  export QZ_PG_ADMIN_PASSWORD="adm-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export QZ_DB_PASSWORD="qzUser-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  trap qz_pg_stop EXIT
  qz_pg_start
  export QZ_TEST_PGHOST=127.0.0.1 QZ_TEST_PGPORT=$QZ_PG_PORT QZ_TEST_PGTEMPLATE=qz_template QZ_TEST_PGUSER=QZUser
}
