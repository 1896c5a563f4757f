#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the program need, when they
# are missing. Runs as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config       # compiler and build tools
  qt6-base-dev qt6-base-dev-tools        # Qt 6: Core, Gui, Widgets, Sql, PrintSupport, Test
  libqt6sql6-sqlite libsqlite3-dev       # the SQLite driver of Qt Sql and SQLite's headers
  qt6-charts-dev libqt6opengl6-dev       # Qt Charts (its CMake files need Qt OpenGL's): the
                                         # analyses' and the start page's charts
  libgl-dev                              # OpenGL headers that Qt6Gui's CMake files look for
  fonts-dejavu-core                      # a font for windows, printing and PDF
  fonts-liberation2                      # metric twins of Courier New and Arial for templates
  libqt6svg6                             # SVG icons of the tool bar
  qt6-translations-l10n                  # Qt's own dialog texts in German
  dpkg-dev file                          # the Debian package: dpkg-shlibdeps, file for CPack
  desktop-file-utils appstream           # checks of the desktop entry and AppStream metadata
  libqrencode-dev                        # QR codes of the payment part and the EPC code
  libqpdf-dev                            # embedding the e-invoice XML in the PDF/A-3
  poppler-utils libzxing-dev             # tests: render printed PDFs and read their QR codes
  libxml2-utils libsaxonhe-java default-jre-headless  # tests: validate the e-invoice XML
  libqt6sql6-psql                        # the PostgreSQL driver of Qt Sql (a data server)
  postgresql postgresql-common           # tests: a throw-away server started by pg_virtualenv
)
if [ "${1:-}" = "--with-display" ]; then
  packages+=(xvfb xauth)                 # a virtual display for screenshots
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
