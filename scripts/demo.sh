#!/usr/bin/env bash
# The main job: builds everything, crafts two small media files byte by byte, then has the
# stand-in host read them through the reader plug-in and save the pictures it received.
# Usage: scripts/demo.sh [output folder]   (default: out/demo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release

out=${1:-out/demo}
mkdir -p "$out"
host=build/release/bin/kqxhost

# Little-endian fields, written as bytes.
u8() { printf "\\x$(printf %02x "$1")"; }
u16() { u8 $(($1 & 255)); u8 $(($1 >> 8)); }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16)); }

# media_file FILE CODE WIDTH HEIGHT CHANNELS: the 20-byte file header, the 8-byte frame header and
# a picture whose first stored row is the top: red rises to the right, green downwards, blue is
# constant and alpha (when present) fades to the right.
media_file() {
  local file=$1 code=$2 width=$3 height=$4 channels=$5
  {
    printf '9qx '; u8 1; u8 1; u8 1; u8 0
    u32 "$code"; u16 "$width"; u16 0; u16 "$height"; u16 0
    u16 "$width"; u16 1; u16 "$height"; u16 0
    LC_ALL=C awk -v w="$width" -v h="$height" -v order="$code" 'BEGIN {
      for (y = 0; y < h; y++) for (x = 0; x < w; x++) {
        r = int(255 * x / (w - 1)); g = int(255 * y / (h - 1)); b = 96; a = 255 - int(191 * x / (w - 1))
        if (order == 512) printf "%c%c%c", r, g, b          # 0x200 RGB
        else if (order == 514) printf "%c%c%c", b, g, r     # 0x202 BGR
        else if (order == 516) printf "%c%c%c%c", r, g, b, a  # 0x204 RGBA
        else printf "%c%c%c%c", b, g, r, a                  # 0x206 BGRA
      } }'
  } > "$file"
}

media_file "$out/gradient.9qx" $((0x200)) 256 128 3
media_file "$out/fading.kqx" $((0x206)) 256 128 4

for file in gradient.9qx fading.kqx; do
  "$host" headers "$out/$file"
  "$host" read "$out/$file" "$out/${file%.*}.png"
done
"$host" read "$out/fading.kqx" "$out/fading.exr"

# A file cut short shows how the plug-in's error reports reach the user.
head -c 1000 "$out/gradient.9qx" > "$out/cut-short.9qx"
if "$host" read "$out/cut-short.9qx" "$out/cut-short.png"; then
  echo "demo: a file cut short was read without an error" >&2
  exit 1
fi
echo "Pictures saved in $out: gradient.png, fading.png (16 bits per channel) and fading.exr (float)."
