#!/usr/bin/env bash
# Fails when an include points up the layers or across the two conversion twins:
#   frame  <  flow  <  convert | opengl  <  encoder  <  mediafile  <  plugins  <  host
# The SDK stand-in stands apart: it includes nothing of the library.
# convert/ and opengl/ never include each other, and convert/encode never includes convert/decode
# (what both directions share lives in convert/blocks).
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it must not include
rules=(
  "frame:flow convert opengl encoder mediafile plugins sdk host"
  "flow:convert opengl encoder mediafile plugins sdk host"
  "convert:opengl encoder mediafile plugins sdk host"
  "opengl:convert encoder mediafile plugins sdk host"
  "convert/blocks:convert/decode convert/encode"
  "convert/encode:convert/decode"
  "convert/decode:convert/encode"
  "encoder:mediafile plugins sdk host"
  "mediafile:plugins sdk host"
  "sdk:frame flow convert opengl encoder mediafile plugins host"
  "plugins:host"
)

status=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  for banned in ${rule#*:}; do
    if hits=$(grep -rnE "#include [\"<](framlith/)?$banned/" "$folder" --include='*.h' --include='*.cpp'); then
      echo "$folder must not include $banned/:"
      echo "$hits"
      status=1
    fi
  done
done
# The library's own folders are included with its name first, as a consumer of the installed headers
# includes them; a bare "frame/..." would resolve only inside this tree.
library="frame|flow|convert|opengl|encoder|mediafile"
if hits=$(git ls-files '*.h' '*.cpp' | xargs grep -nE "#include [\"<]($library)/"); then
  echo "the library's headers are included as \"framlith/<folder>/...\":"
  echo "$hits"
  status=1
fi
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
