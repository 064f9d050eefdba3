#!/usr/bin/env bash
# The main job: sets up, builds, and runs the library's smoke check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
ctest --test-dir build/release --output-on-failure --parallel "$(nproc)" -R FrameFormat
