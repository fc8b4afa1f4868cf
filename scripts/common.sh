# Shared by the project's scripts: package installation and the ODBC folder of a build.
# shellcheck shell=bash

QZ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QZ_BUILD=${QZ_BUILD:-$QZ_ROOT/build}

qz_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing.
qz_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    qz_sudo apt-get update -qq
    qz_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

QZ_BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libqt6sql6-odbc unixodbc-dev odbcinst
  unixodbc libsqliteodbc odbc-postgresql libsqlite3-dev sqlite3 libgtest-dev libbenchmark-dev
  libgl-dev fonts-dejavu-core libpq-dev)

qz_build() {
  cmake -S "$QZ_ROOT" -B "$QZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$QZ_BUILD" -j "$(nproc)"
}

qz_odbc_driver_dir() {
  dirname "$(find /usr/lib /usr/lib64 -name libsqlite3odbc.so 2>/dev/null | head -n 1)"
}

# The ODBC configuration of the program folder: drivers registered by path, the system
# data sources in a file of our own, so nothing outside the build is touched.
qz_odbc_env() {
  local dir="$QZ_BUILD/odbc" drivers
  drivers=$(qz_odbc_driver_dir)
  mkdir -p "$dir"
  cat > "$dir/odbcinst.ini" <<INI
[SQLite3]
Description=SQLite3 ODBC Driver
Driver=$drivers/libsqlite3odbc.so

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver
Driver=$drivers/psqlodbcw.so
INI
  touch "$dir/odbc.ini" "$dir/odbc-user.ini"
  export ODBCSYSINI="$dir" ODBCINI="$dir/odbc-user.ini"
}
