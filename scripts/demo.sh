#!/usr/bin/env bash
# The main job: builds everything, then has the stand-in host write a photograph through the writer
# plug-in with each of the nine codecs, read every file back through the reader plug-in and print
# what came back: file size, RGB PSNR, largest error and whether alpha was kept.
# Usage: scripts/demo.sh [picture] [output folder]
#   picture: a picture file OpenCV reads, or pattern:bars / pattern:gradient
#            (default: a shared photograph beside the project, else pattern:bars)
#   output folder: default out/demo in the project
# A picture or folder given is taken from the folder the script is run from.
set -euo pipefail

# Relative names are made whole before the script moves to the project.
from_caller() {
  case "$1" in
    ""|/*|pattern:*) printf '%s' "$1" ;;
    *) printf '%s/%s' "$PWD" "$1" ;;
  esac
}
picture=$(from_caller "${1:-}")
out=$(from_caller "${2:-}")

cd "$(dirname "$0")/.."
bash scripts/setup.sh release

host=build/release/bin/kqxhost
if [ -z "$picture" ]; then
  picture=pattern:bars
  for folder in ../shared/data/images ../../shared/data/images; do
    if [ -f "$folder/chicky_512.png" ]; then picture="$folder/chicky_512.png"; break; fi
  done
fi
out=${out:-out/demo}
mkdir -p "$out"

"$host" roundtrip "$picture" "$out/roundtrip"

# One codec chosen by its knob text, and the headers of the file it made.
"$host" write "$picture" "$out/rgb10.kqx" --codec "10-bit RGB 4:4:4"
"$host" headers "$out/rgb10.kqx"

# A failed write is reported and leaves the file already there as it was.
if "$host" write "$picture" "$out/rgb10.kqx" --codec 9 2>"$out/refused.txt"; then
  echo "demo: codec 9 was accepted" >&2
  exit 1
fi
cat "$out/refused.txt"
echo "The refused write left $out/rgb10.kqx as it was; reading it back:"
"$host" read "$out/rgb10.kqx" "$out/rgb10.png"
echo "Media files and read-back pictures are in $out/roundtrip; the source as written is source.png."
