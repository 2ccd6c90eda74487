#!/usr/bin/env bash
# Kadrel recording at 1,000 reports a second (or RATE) for SECONDS (an hour: 3600): its memory, GDI
# and USER objects and its queue of reports are printed every few seconds, and checked at
# the end to have stayed flat; the recording is checked complete. Fails when either check
# fails (the criteria: bench/endurance_main.cpp).
#   scripts/endurance.sh SECONDS [--rate RATE] [--every SECONDS]
set -euo pipefail
if (($# < 1)) || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/endurance.sh SECONDS [--rate REPORTS-A-SECOND] [--every SECONDS]" >&2
  exit 2
fi
source "$(dirname "$0")/bench-session.sh"

bench_build kadrel_endurance
bench_session
wine "$tree/bench/kadrel_endurance.exe" "$tree/meter/Kadrel.exe" "$@" | tr -d '\r'
