#!/usr/bin/env bash
# Renders the program icon's PNG sizes from orlavo.svg (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" orlavo.svg -o "orlavo-$size.png"
done
