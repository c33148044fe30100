#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Packages already present are skipped; safe to run again.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git clang libclang-rt-14-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # Qt 6: widgets, test, web engine, multimedia
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-webengine-dev qt6-multimedia-dev
  libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # local databases
  libsqlite3-dev sqlite3
  # company database: ODBC manager and drivers
  unixodbc unixodbc-dev odbcinst libsqliteodbc tdsodbc
  # printers
  cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev
  # fonts with Latin and Hebrew glyphs; text rendering for barcodes
  fonts-liberation2 fonts-dejavu-core libfreetype-dev libfontconfig-dev
  # Hebrew fonts the label page names ("David", "Miriam"); PDF tools for printed pages
  culmus poppler-utils
  # independent barcode decoders and reference encoder for tests
  libzbar-dev zbar-tools libzxing-dev zint libzint-dev libtiff-tools
  # running without a display
  xvfb xauth x11-apps imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "setup: all packages present"
fi

# The company database layer reaches SQL Server through the ODBC driver
# "FreeTDS" and company files through "SQLite3": register each with the
# driver manager when it is not registered yet.
register_odbc_driver() {
  local name=$1 package=$2 library=$3 description=$4
  if odbcinst -q -d -n "$name" >/dev/null 2>&1; then
    return
  fi
  local path
  path=$(dpkg -L "$package" | grep -m1 "/$library\$" || true)
  if [ -z "$path" ]; then
    echo "setup: $library of $package not found; ODBC driver $name not registered" >&2
    return 1
  fi
  local template
  template=$(mktemp)
  printf '[%s]\nDescription=%s\nDriver=%s\n' "$name" "$description" "$path" >"$template"
  echo "setup: registering the ODBC driver $name ($path)"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo odbcinst -i -d -f "$template" >/dev/null
  rm -f "$template"
}
register_odbc_driver FreeTDS tdsodbc libtdsodbc.so "FreeTDS driver for SQL Server"
register_odbc_driver SQLite3 libsqliteodbc libsqlite3odbc.so "SQLite 3 ODBC driver"

# The label page names its Hebrew fonts "David" and "Miriam"; culmus ships
# them as "David CLM" and "Miriam CLM". The web engine takes a family only by
# one of the font's own names (an alias is not enough), so the fonts get the
# short names as second family names.
HEBREW_FONTS_CONF=/etc/fonts/conf.d/66-orvilab-hebrew-fonts.conf
HEBREW_FONTS_XML='<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="scan">
    <test name="family"><string>David CLM</string></test>
    <edit name="family" mode="append"><string>David</string></edit>
  </match>
  <match target="scan">
    <test name="family"><string>Miriam CLM</string></test>
    <edit name="family" mode="append"><string>Miriam</string></edit>
  </match>
</fontconfig>'
if [ "$(cat "$HEBREW_FONTS_CONF" 2>/dev/null)" != "$HEBREW_FONTS_XML" ]; then
  echo "setup: the Hebrew fonts answer to David and Miriam"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  printf '%s\n' "$HEBREW_FONTS_XML" | $SUDO tee "$HEBREW_FONTS_CONF" >/dev/null
  $SUDO fc-cache -f >/dev/null 2>&1 || true
fi
