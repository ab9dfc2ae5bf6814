#!/usr/bin/env bash
# Makes the small pictures of the sample album: four JPEG photos with Exif
# data (one of them portrait) and one PNG. Run it again to remake them; the
# results are committed so a fresh clone has them without ImageMagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/Sample album photos"
mkdir -p "$out"
cd "$out"

photo() { # name size seed colours caption
  convert -size "$2" -seed "$3" plasma:"$4" -blur 0x2 \
    -gravity south -fill white -pointsize 28 -annotate +0+20 "$5" \
    -quality 82 -strip "$1"
}

photo "Harbour at dawn.jpg" 640x480 11 "steelblue-orange" "Harbour at dawn"
photo "Old town.jpg"        640x480 23 "sienna-khaki"     "Old town"
photo "Lighthouse.jpg"      480x640 37 "navy-lightcyan"   "Lighthouse"
photo "Market day.jpg"      640x427 41 "darkgreen-gold"   "Market day"
convert -size 400x300 -seed 5 plasma:"purple-pink" -blur 0x6 -depth 8 +dither -colors 32 \
  -gravity center -fill white -pointsize 40 -annotate +0+0 "Postcard" -strip "Postcard.png"

# Exif as a camera would write it; the dates step through one day.
n=0
for f in "Harbour at dawn.jpg" "Old town.jpg" "Lighthouse.jpg" "Market day.jpg"; do
  n=$((n + 1))
  exiftool -q -overwrite_original \
    -Make="Example Camera Co." -Model="EC-100" \
    -DateTimeOriginal="2024:06:1$n 0$((n + 6)):15:00" -CreateDate="2024:06:1$n 0$((n + 6)):15:00" \
    -ExposureTime="1/250" -FNumber=8 -ISO=100 -FocalLength="35" \
    -ImageDescription="${f%.jpg}" -Artist="Sample Photographer" \
    -Orientation#=1 "$f"
done
ls -l "$out"
