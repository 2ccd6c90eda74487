#!/usr/bin/env bash
# Runs Kadrel's benchmarks: the real Kadrel.exe (the 32-bit build pilots run) against the
# stand-in simulator under Wine 10 on a virtual display, about ten minutes in all. Prints
# the table of figures and, when every measure was run, writes it to docs/benchmarks.md with
# the date and the machine, followed by the earlier 64-bit table kept for comparison
# (docs/benchmarks-win64-wine8.md). Timings depend on the machine and on whatever else
# runs on it.
#
# The Wine server's requests per report are counted from its trace (wineserver -d1), which
# slows the server: they are counted in a session of their own, after the others.
#   scripts/bench.sh [accuracy] [cost] [reference] [requests] [throughput] [width] [startup]
#                    [report]
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"

bench_build kadrel_bench kadrel_reference

table=$(mktemp)
trace=$tree/wineserver-trace.log
clean_up() { rm -f "$table" "$trace"; stop_session; }
status=0
# The measures named, in a traced session when the requests are among them.
if (($# > 0)); then
  if [[ " $* " == *" requests "* ]]; then bench_session "$trace"; else bench_session; fi
  trap clean_up EXIT
  KADREL_SERVER_TRACE=$trace wine "$tree/bench/kadrel_bench.exe" "$tree/meter/Kadrel.exe" "$@" \
    >"$table" || status=$?
  tr -d '\r' <"$table"
  exit $status
fi
# All of them: the timed ones, then the requests, whose rows join the same table.
bench_session
trap clean_up EXIT
wine "$tree/bench/kadrel_bench.exe" "$tree/meter/Kadrel.exe" >"$table" || status=$?
stop_session
bench_session "$trace"
trap clean_up EXIT
requests=$(KADREL_SERVER_TRACE=$trace wine "$tree/bench/kadrel_bench.exe" \
  "$tree/meter/Kadrel.exe" requests) || status=$?
tail -n +3 <<<"$requests" >>"$table"
tr -d '\r' <"$table"

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
{
  echo "# Benchmarks"
  echo
  echo "Made by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'): $cpu, $(nproc) cores"
  echo "(shared with other work while it ran), $(wine --version 2>/dev/null) in its WoW64 mode,"
  echo "the 32-bit build of Kadrel.exe against the stand-in simulator on a virtual display."
  echo "What each figure means: README.md, section Quality. The cost per report is Kadrel's"
  echo "user-interface thread's beside what the reference program (bench/reference_main.cpp)"
  echo "spends on the same visible work under the same Wine; the client library's threads"
  echo "(the stand-in's, which never ships) are counted apart. The Wine server's requests were"
  echo "counted in a session of their own, its server writing its trace."
  echo
  tr -d '\r' <"$table"
  echo
  cat "$root/docs/benchmarks-win64-wine8.md"
} >"$root/docs/benchmarks.md"
echo "bench.sh: written to docs/benchmarks.md"
exit $status
