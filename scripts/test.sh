#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (windows on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
# The database tests run twice: on files, and as their "_pg" twins on a throw-away PostgreSQL
# cluster that pg_virtualenv starts (and drops again) with libpq's environment pointing at it.
# -t keeps the cluster in a temporary folder even as root, so that it meets no other one.
pg_virtualenv -t sh -c 'QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2'
