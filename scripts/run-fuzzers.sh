#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz (or the TARGETs named) for SECONDS each (default 180), one
# after the other, from its seed corpus, its kept findings and the corpus earlier runs grew
# (build/fuzz/corpus/<target>).
#
#   scripts/run-fuzzers.sh [SECONDS [TARGET...]]
# A finding is left in build/fuzz/findings/<target>/; minimise it with the target's program and
# -minimize_crash=1, keep it in tests/fuzz/regressions/<target>/ and mend the fault.
# Exits non-zero when any target found something.
set -euo pipefail
seconds=${1:-180}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
shopt -s nullglob
if [ $# -gt 0 ]; then
  programs=()
  for name in "$@"; do programs+=("$build/bin/fuzz_$name"); done
else
  programs=("$build"/bin/fuzz_*)
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz programs in $build/bin (build the fuzz preset first)" >&2
  exit 2
fi
mkdir -p "$build/logs"
failed=()
for program in "${programs[@]}"; do
  name=${program##*/fuzz_}
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  log=$build/logs/$name.log
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$name: ${seconds} s"
  status=0
  TIMEFORMAT='%U %S'
  { time "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$root/tests/fuzz/dict/$name.dict" -artifact_prefix="$findings/" \
    "$corpus" "$root/tests/fuzz/corpus/$name" "$root/tests/fuzz/regressions/$name" \
    >"$log" 2>&1; } 2>"$log.cpu" || status=$?
  # The last progress line has the coverage (cov: edges, ft: features); the stats the totals.
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  awk '{ printf "cpu: %.0f s\n", $1 + $2 }' "$log.cpu" || true
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "-- fuzz_$name found something (exit status $status); the end of its log:"
    tail -n 40 "$log"
    ls "$findings"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "run-fuzzers: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "run-fuzzers: ${#programs[@]} targets ran ${seconds} s each without a finding"
