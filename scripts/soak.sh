#!/usr/bin/env bash
# Soak of a long real-time engagement: UNITS armed units (default 2,000) in two armies for MINUTES
# of simulated time (default 30), played by the release build of `vkncli run` as fast as it goes,
# its battle log counted and thrown away. The program's resident memory is sampled four times a
# second.
# Prints the samples (wall seconds, simulated minutes, resident kB), then the memory at the start
# of the run and at its end and the growth per simulated hour. Not a test: memory must not grow
# with time while the number of units stays the same, and this shows whether it does.
#
#   scripts/soak.sh [MINUTES [UNITS]]
set -euo pipefail
minutes=${1:-30}
units=${2:-2000}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$root/build/release/bin/vkncli
if [ ! -x "$cli" ] || [ "${SOAK_BUILD:-1}" = 1 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target vkncli vkneng vknlg1033 >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two armies face each other across a gap, every unit in range of the other army: each fires once
# a second with a missile, and no shot kills (one point of damage, two million health points), so
# the number of units stays the same for the whole run.
per_side=$((units / 2))
rows=50
columns=$(((per_side + rows - 1) / rows))
width=$((2 * columns + 12))
{
  printf '<VornakMap Width="%d" Height="%d" CellWidth="16" CellHeight="16" RunMode="1" ' \
    "$width" "$rows"
  printf 'TimeStep="100" UnitAttr="2" UnitGauges="2" WeaponAttr="2" MapAttr="2">\r\n'
  printf '<Teams><Team Name="Blue" Color="16711680"/><Team Name="Red" Color="255"/></Teams>\r\n'
  printf '<Weapons><Weapon Name="Gun" MaxRange="40" Targets="7" MissileSpeed="8" '
  printf 'Interval="1000" Sprite="WeaponDefault" A0="1"/></Weapons>\r\n<Units>\r\n'
  n=0
  for side in 0 1; do
    team=$([ $side = 0 ] && echo Blue || echo Red)
    first=$([ $side = 0 ] && echo 0 || echo $((columns + 12)))
    for ((i = 0; i < per_side; i++)); do
      n=$((n + 1))
      printf '<Unit Name="U%d" UnitType="2" X="%d" Y="%d" Enabled="-1" Weapon="Gun" Team="%s">' \
        "$n" $((first + i / rows)) $((i % rows)) "$team"
      printf '<Gauge0 Max="2000000" Value="2000000" Vital="-1"/></Unit>\r\n'
    done
  done
  printf '</Units>\r\n</VornakMap>\r\n'
} >"$work/soak.vkm"

ticks=$((minutes * 60 * 10))  # map-time ticks of 100 ms
lines_file=$work/lines
echo 0 >"$lines_file"
# The log lines counted as they come (two per shot: its landing and the gauge it lowered).
"$cli" run "$work/soak.vkm" --ticks "$ticks" --seed 1 --summary "$work/summary.json" \
  2>"$work/err" > >(awk -v out="$lines_file" \
    '{ n++ } n % 20000 == 0 { print n > out; close(out) } END { print n > out; close(out) }') &
pid=$!
start=$(date +%s%N)
wall() { awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }'; }
printf '%8s %10s %12s %12s\n' "wall s" "log lines" "resident kB" "peak kB"
rss_at=()
lines_at=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -z "$rss" ] && break
  lines=$(cat "$lines_file")
  [ -z "$lines" ] && lines=${lines_at[-1]:-0}  # caught while the counter rewrote its file
  printf '%8s %10s %12s %12s\n' "$(wall)" "$lines" "$rss" "$hwm"
  # Samples count from the first one that finds the log flowing: the map has been read.
  if [ "$lines" -gt 0 ]; then
    rss_at+=("$rss")
    lines_at+=("$lines")
  fi
  sleep 0.25
done
status=0
wait "$pid" || status=$?
sleep 1  # the counter has written its last count
elapsed=$(wall)
total=$(cat "$lines_file")
if [ "$status" -ne 0 ]; then
  echo "soak: vkncli failed (status $status):" >&2
  cat "$work/err" >&2
  exit 1
fi
# The last samples may see the end of the run (the summary made, the map reset): the comparison
# ends with the last one taken before the counter's last count while the log still flowed.
n=${#rss_at[@]}
cutoff=$((total - total % 20000))
while [ "$n" -gt 0 ] && [ "${lines_at[$((n - 1))]}" -ge "$cutoff" ]; do n=$((n - 1)); done
if [ "$n" -lt 3 ]; then
  echo "soak: fewer than 3 samples while the log flowed; nothing to compare" >&2
  exit 1
fi
# Simulated time is taken as proportional to the log lines: the same units fire at the same
# rate from the first second to the last.
awk -v units="$units" -v minutes="$minutes" -v ticks="$ticks" -v elapsed="$elapsed" \
  -v total="$total" -v r0="${rss_at[0]}" -v r1="${rss_at[$((n - 1))]}" \
  -v l0="${lines_at[0]}" -v l1="${lines_at[$((n - 1))]}" 'BEGIN {
  hours = (l1 - l0) / total * minutes / 60
  printf "\nunits: %d, simulated: %d min (%d ticks) in %s s, log lines: %d\n", units, minutes,
    ticks, elapsed, total
  printf "resident at the first sample of the run: %d kB (%.1f simulated min), at the last: %d kB (%.1f min)\n",
    r0, l0 / total * minutes, r1, l1 / total * minutes
  printf "growth per simulated hour: %.0f kB\n", (r1 - r0) / hours
}'
grep -o '"mapTime":[0-9]*' "$work/summary.json" || true
