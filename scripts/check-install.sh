#!/usr/bin/env bash
# Installs a built configuration into a temporary prefix, runs the installed host with the
# installed plug-ins, and builds and runs a project that finds the library with find_package.
# Usage: scripts/check-install.sh [configuration]   (default: release, built by scripts/setup.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build="build/${1:-release}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/kqxhost" plugins | grep -q kqx
cmake -S tests/install -B "$prefix/consumer-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer-build" >/dev/null
"$prefix/consumer-build/consumer"
echo "install: the installed host loads the installed plug-ins; a find_package project builds and runs"
