#!/usr/bin/env bash
# Renders the application icon's PNG sizes from the SVG drawing. The PNGs are
# committed, so building needs no SVG renderer; run this after changing the
# drawing (needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
name=dk.brondaviks.Kurvato
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$name.svg" -o "hicolor/${size}x${size}/apps/$name.png"
done
