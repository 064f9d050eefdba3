#!/usr/bin/env bash
# Installs what the project needs (when missing), then configures and builds one configuration.
# Usage: scripts/setup.sh [release|sanitize|opengl|fuzz|bench] [--require-photographs]
#   (default: release) --require-photographs: the tests that read the shared photographs fail
#   where these are missing, instead of being skipped. The choice is passed on every run, so that
#   one run's choice never stays in the build folder for the next.
set -euo pipefail
cd "$(dirname "$0")/.."

config=release
require_photographs=OFF
for argument in "$@"; do
  case "$argument" in
    --require-photographs) require_photographs=ON ;;
    -*) echo "unknown option: $argument" >&2; exit 2 ;;
    *) config=$argument ;;
  esac
done
packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev
          libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev libopenexr-dev)
case "$config" in
  opengl) packages+=(libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri) ;;
  fuzz)   packages+=(clang libclang-rt-14-dev) ;;  # libFuzzer comes with clang's runtime libraries
  bench)  packages+=(libswscale-dev libavutil-dev libstb-dev pkg-config) ;;  # the peers the benchmarks compare with
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

targets=()
case "$config" in
  release)  options=() ;;
  sanitize) options=(-DFRAMLITH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  opengl)   options=(-DFRAMLITH_OPENGL=ON) ;;
  fuzz)     options=(-DFRAMLITH_FUZZ=ON -DFRAMLITH_SANITIZE=ON -DFRAMLITH_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++)
            targets=(--target fuzz_targets) ;;  # the fuzz targets and what they link, nothing else
  bench)    options=(-DFRAMLITH_BENCH=ON -DFRAMLITH_TESTS=OFF -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac

build="build/$config"
cmake -S . -B "$build" -G Ninja "${options[@]}" -DFRAMLITH_REQUIRE_PHOTOGRAPHS=$require_photographs >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
