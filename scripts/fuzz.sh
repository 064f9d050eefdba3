#!/usr/bin/env bash
# Builds the fuzz configuration, then makes each fuzz target replay its committed corpus and fuzz
# for a while; fails on any finding. Targets run side by side, as many at once as there are cores.
# Usage: scripts/fuzz.sh [SECONDS per target]   (default: 60)
# New inputs go to build/fuzz/work/<target>, findings to build/fuzz/findings/<target>, logs to
# build/fuzz/logs; the committed corpus under fuzz/corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(media_file_reader converters media_file_writer reader_plugin)

bash scripts/setup.sh fuzz
out=build/fuzz
rm -rf "$out/work" "$out/findings" "$out/logs"
mkdir -p "$out/logs"

# Options of each target beyond the common ones: the readers get the header dictionary, the
# writer room for a 16 x 16 float picture.
extra_options() {
  case "$1" in
    media_file_reader|reader_plugin) echo "-dict=fuzz/media_file.dict" ;;
    media_file_writer) echo "-max_len=4099" ;;
  esac
}

run_target() {
  local target=$1 binary="$out/fuzz/fuzz_$1" corpus="fuzz/corpus/$1"
  local work="$out/work/$1" findings="$out/findings/$1/" log="$out/logs/$1.log"
  mkdir -p "$work" "$findings"
  # Replay first: each committed input once, so that a regression shows as itself.
  find "$corpus" -type f -print0 | xargs -0 "$binary" -artifact_prefix="$findings" >"$log" 2>&1 &&
  # shellcheck disable=SC2046
  "$binary" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$findings" \
      $(extra_options "$target") "$work" "$corpus" >>"$log" 2>&1
}

summary() {
  local target=$1 log="$out/logs/$1.log"
  printf '%-20s %s\n' "$target" "$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | tr -s ' ')"
}

jobs_at_once=$(nproc)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  { status=0; run_target "$target" || status=$?; echo "$status" >"$out/logs/$target.status"; } &
done
wait

failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$out/logs/$target.status")" = 0 ]; then summary "$target"; else failed+=("$target"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "fuzz target $target failed; log: $out/logs/$target.log, findings: $out/findings/$target/" >&2
    tail -n 30 "$out/logs/$target.log" >&2
  done
  exit 1
fi
