#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program folder build/bin
# with the data directory build/bin/data and the sample client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/bilanzo-invoice
