#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite of one configuration, then counts the skipped
# tests by their reason. The exit status is ctest's.
# Usage: scripts/test.sh [release|sanitize|opengl] [--require-photographs]   (default: release)
#   --require-photographs: the tests that read the shared photographs fail where these are
#                          missing, instead of being skipped (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
config=release
setup_options=()
for argument in "$@"; do
  case "$argument" in
    --require-photographs) setup_options+=("$argument") ;;
    -*) echo "unknown option: $argument" >&2; exit 2 ;;
    *) config=$argument ;;
  esac
done
bash scripts/setup.sh "$config" "${setup_options[@]}"

# One line per reason, most skipped first: "103 skipped: Not built with OpenGL support". The reason
# is what the test printed, read from ctest's JUnit file, which holds each test's output: GoogleTest's
# lines after "file:line: Skipped" (GTEST_SKIP() << reason), or a script test's "Skipped: reason".
count_skips_by_reason() {
  awk '
    function text(line) {
      gsub(/&lt;/, "<", line); gsub(/&gt;/, ">", line); gsub(/&quot;/, "\"", line)
      gsub(/&apos;/, "\047", line); gsub(/&amp;/, "\\&", line)
      return line
    }
    /^[ \t]*<testcase / { skipped = 0; reading = 0; reason = ""; status = "" }
    /^[ \t]*<skipped message="SKIP_/ {
      skipped = 1; status = $0
      sub(/^[^"]*"/, "", status); sub(/".*$/, "", status)
      next
    }
    /^[ \t]*<\/testcase>/ {
      if (skipped) count[reason != "" ? reason : "no reason printed (" status ")"]++
      skipped = 0
      next
    }
    !skipped { next }
    {
      line = $0
      sub(/^[ \t]*<system-out>/, "", line); sub(/<\/system-out>.*$/, "", line)
      if (reading) {
        if (line == "" || line ~ /^\[  SKIPPED \]/) reading = 0
        else reason = reason (reason == "" ? "" : " ") text(line)
      } else if (reason == "" && line ~ /: Skipped$/) {
        reading = 1
      } else if (reason == "" && line ~ /^Skipped: /) {
        reason = text(substr(line, 10))
      }
    }
    END { for (r in count) printf "%d skipped: %s\n", count[r], r }
  ' "$1" | sort -k1,1nr -k3
}

junit="$PWD/build/$config/Testing/junit.xml"
rm -f "$junit"
status=0
# Passed and skipped tests keep this much of their output in the JUnit file: enough for the reason.
ctest --test-dir "build/$config" --output-on-failure --parallel "$(nproc)" --timeout 900 \
      --output-junit "$junit" --test-output-size-passed 65536 || status=$?
if [ -f "$junit" ]; then
  if ! skips=$(count_skips_by_reason "$junit"); then
    echo "test.sh: could not count the skipped tests in $junit" >&2
  elif [ -n "$skips" ]; then
    printf '\n%s\n' "$skips"
  fi
fi
exit $status
