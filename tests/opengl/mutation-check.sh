#!/usr/bin/env bash
# Proves that the GPU twin tests catch small slips in the shaders: for each mutation below, changes
# one constant or expression in a copy of the tree, builds the OpenGL test executable there and
# runs the twin tests and the encoders' named-colour tests, which must fail. Prints each mutation
# as caught or missed; the exit status is the number missed. Not run by CI: it builds the OpenGL
# configuration once (several minutes).
# Usage: tests/opengl/mutation-check.sh [JOBS]   (default: 4 parallel build jobs)
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-4}

# name | file | sed expression (must change the file)
mutations=(
  "8-bit chroma offset 1/512 -> 1/1024|opengl/YCbCr42xShaders.cpp|s#number(gpuChromaOffset8)#number(1.0 / 1024.0)#"
  "8-bit chroma offset 1/512 -> 1/700|opengl/YCbCr42xShaders.cpp|s#number(gpuChromaOffset8)#number(1.0 / 700.0)#"
  "green from Cr 0.714136 -> 0.7165 (GPU constant)|frame/YCbCrCoefficients.h|s#gpuGreenFromCr = 0.714136#gpuGreenFromCr = 0.7165#"
  "green from Cr 0.714136 -> 0.7165 (decoder shader)|opengl/YCbCr42xShaders.cpp|s#number(gpuGreenFromCr)#number(0.7165)#"
  "red from Cr 1.402 -> 1.4035 (decoder shader)|opengl/YCbCr42xShaders.cpp|s#number(redFromCr)#number(1.4035)#"
  "9QX-422 encoder Y1 rounded -> truncated|opengl/YCbCr42xShaders.cpp|s#quantise(lumaOf(right), 1023u)#uint(lumaOf(right) * 1023.0)#"
  "YUYV-422 Cb from red 0.169 -> 0.168 (GPU constant)|frame/YCbCrCoefficients.h|s#roundedCbFromRed = 0.169#roundedCbFromRed = 0.168#"
  "YUYV-422 Cb from red 0.169 -> 0.168 (encoder shader)|opengl/YCbCr42xShaders.cpp|s#number(roundedCbFromRed)#number(0.168)#"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree"
# The sources only: no build folders, no git metadata.
tar -C "$source_tree" --exclude=./build --exclude=./.git --exclude=./out -cf - . | tar -C "$tree" -xf -

build="$tree/build/opengl"
cmake -S "$tree" -B "$build" -G Ninja -DFRAMLITH_OPENGL=ON >/dev/null
echo "building the unchanged tree once (later builds are incremental)"
cmake --build "$build" --parallel "$jobs" --target framlith_opengl_tests >/dev/null
# The twin table, and the encoders' exact codes for named colours.
twins() {
  "$build/tests/opengl/framlith_opengl_tests" --gtest_filter='EveryTextureTableRow/*:TextureProcessors.Encoding*' \
    >"$work/run.log" 2>&1
}
if ! twins; then
  echo "the twin tests fail on the unchanged tree; see below" >&2
  tail -n 40 "$work/run.log" >&2
  exit 100
fi

missed=0
for mutation in "${mutations[@]}"; do
  IFS='|' read -r name file expression <<<"$mutation"
  cp "$tree/$file" "$work/original"
  sed -i "$expression" "$tree/$file"
  if cmp -s "$tree/$file" "$work/original"; then
    echo "NOT APPLIED  $name (the expression no longer matches $file)"
    missed=$((missed + 1))
  elif ! cmake --build "$build" --parallel "$jobs" --target framlith_opengl_tests >"$work/build.log" 2>&1; then
    echo "NOT BUILT    $name"
    missed=$((missed + 1))
  elif twins; then
    echo "MISSED       $name"
    missed=$((missed + 1))
  else
    # Each failing test is listed twice: where it runs and in the summary.
    failed=$(grep -c '^\[  FAILED  \] [A-Z]' "$work/run.log" || true)
    echo "caught       $name ($((failed / 2)) tests fail)"
  fi
  cp "$work/original" "$tree/$file"
done
cmake --build "$build" --parallel "$jobs" --target framlith_opengl_tests >/dev/null
exit "$missed"
