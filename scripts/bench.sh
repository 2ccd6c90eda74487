#!/usr/bin/env bash
# Runs Kadrel's benchmarks: the real Kadrel.exe (the 32-bit build pilots run) against the
# stand-in simulator under Wine 10 on a virtual display, a few minutes in all. Prints the
# table of figures and, when every measure was run, writes it to docs/benchmarks.md with
# the date and the machine, followed by the earlier 64-bit table kept for comparison
# (docs/benchmarks-win64-wine8.md). Timings depend on the machine and on whatever else
# runs on it.
#   scripts/bench.sh [accuracy] [cost] [throughput] [width] [startup] [report]
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"

bench_build kadrel_bench
bench_session

table=$(mktemp)
trap 'rm -f "$table"; stop_session' EXIT
status=0
wine "$tree/bench/kadrel_bench.exe" "$tree/meter/Kadrel.exe" "$@" >"$table" || status=$?
tr -d '\r' <"$table"
(($# == 0)) || exit $status

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
{
  echo "# Benchmarks"
  echo
  echo "Made by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'): $cpu, $(nproc) cores"
  echo "(shared with other work while it ran), $(wine --version 2>/dev/null) in its WoW64 mode,"
  echo "the 32-bit build of Kadrel.exe against the stand-in simulator on a virtual display."
  echo "What each figure means: README.md, section Quality."
  echo
  tr -d '\r' <"$table"
  echo
  cat "$root/docs/benchmarks-win64-wine8.md"
} >"$root/docs/benchmarks.md"
echo "bench.sh: written to docs/benchmarks.md"
exit $status
