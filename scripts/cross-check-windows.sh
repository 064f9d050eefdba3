#!/usr/bin/env bash
# Checks that the platform-specific file, the path encoding and the file stream compile for 64-bit Windows hosts,
# with the Debian cross compiler (installed when missing). Syntax and types only: nothing is linked.
set -euo pipefail
cd "$(dirname "$0")/.."

package=g++-mingw-w64-x86-64-posix
if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$package"
fi

# The library's headers are included as "framlith/<folder>/...", as the build and an install lay them out.
include_root=$(mktemp -d)
trap 'rm -rf "$include_root"' EXIT
mkdir -p "$include_root/framlith"
for layer in frame flow convert opengl encoder mediafile; do ln -s "$PWD/$layer" "$include_root/framlith/$layer"; done

x86_64-w64-mingw32-g++-posix -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I"$include_root" \
  mediafile/PlatformFile.cpp mediafile/PathEncoding.cpp mediafile/FileStream.cpp
echo "mediafile/PlatformFile.cpp, PathEncoding.cpp and FileStream.cpp compile for 64-bit Windows"
