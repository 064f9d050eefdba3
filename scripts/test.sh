#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite of one configuration.
# Usage: scripts/test.sh [release|sanitize|opengl]   (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
bash scripts/setup.sh "$config"
ctest --test-dir "build/$config" --output-on-failure --parallel "$(nproc)" --timeout 900
