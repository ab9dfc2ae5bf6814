#!/usr/bin/env bash
# Rebuilds resources/pictures and the support folder's frame pictures from
# picgen.cpp, then writes resources/resources.qrc listing them. GIF files are
# written as PNG by the generator and converted with ImageMagick, as Qt cannot
# write GIF.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${PICGEN_BUILD_DIR:-/tmp/pellivo-picgen}"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
res="$root/resources"
mkdir -p "$res/pictures" "$res/support/Frame images"
QT_QPA_PLATFORM=offscreen "$build/picgen" "$res/pictures" "$res/support/Frame images"
for png in "$res"/pictures/*.gif.png; do
  convert "$png" "${png%.png}"
  rm "$png"
done
{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '<qresource prefix="/">'
  (cd "$res" && find pictures support -type f | LC_ALL=C sort | while read -r f; do
     echo "  <file>$f</file>"
   done)
  echo '</qresource>'
  echo '</RCC>'
} > "$res/resources.qrc"
