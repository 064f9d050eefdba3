#!/usr/bin/env bash
# Installs a built configuration into a temporary prefix, runs the installed host with the
# installed plug-ins, and builds and runs the README's example program (the first cpp block of its
# "### Installing" section) as a project that finds the library with find_package. The example is
# taken from the README itself, so that what a reader copies is what gets built.
# Usage: scripts/check-install.sh [configuration]   (default: release, built by scripts/setup.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build="build/${1:-release}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/kqxhost" plugins | grep -q kqx || fail "the installed host does not load the installed plug-ins"

# The block's lines, up to its closing fence; headings inside it are code, not the section's end.
project="$prefix/consumer"
mkdir "$project"
awk '
  /^### Installing[ \t]*$/              { section = 1; next }
  section && !block && /^#+ /           { exit }
  section && !block && /^```cpp[ \t]*$/ { block = 1; next }
  block && /^```[ \t]*$/                { closed = 1; exit }
  block                                 { print }
  END                                   { exit closed ? 0 : 1 }
' README.md >"$project/consumer.cpp" ||
  fail "README.md has no whole \`\`\`cpp block in its \"### Installing\" section"
cp tests/install/CMakeLists.txt "$project/"

if ! log=$(cmake -S "$project" -B "$project/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" 2>&1 &&
           cmake --build "$project/build" 2>&1); then
  echo "$log" >&2
  fail "the example in README.md's \"### Installing\" section does not build against the install (above)"
fi
"$project/build/consumer" ||
  fail "the example in README.md's \"### Installing\" section built, but failed when run (status $?)"
echo "install: the installed host loads the installed plug-ins; the README's example builds against the install and runs"
