#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG (Debian librsvg2-bin). The PNGs are
# committed, so building needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" ch.bilanzo.Invoice.svg -o "ch.bilanzo.Invoice-$size.png"
done
