#!/usr/bin/env bash
# Builds the Debian package of the program in build/ (bilanzo-invoice_<version>_<arch>.deb).
# Install it with `sudo apt install ./build/bilanzo-invoice_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
cpack -G DEB
ls -1 "$PWD"/bilanzo-invoice_*.deb
