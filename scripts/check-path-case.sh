#!/usr/bin/env bash
# Fails when two tracked paths (files or the folders above them) differ only in case: a
# checkout on Windows or macOS keeps only one of them, and the build breaks there.
#   scripts/check-path-case.sh [CHECKOUT]    the project's own checkout unless given
set -euo pipefail
checkout=${1:-$(cd "$(dirname "$0")/.." && pwd)}

if ! paths=$(git -C "$checkout" ls-files -z | tr '\0' '\n'); then
  echo "check-path-case: $checkout is no git checkout; its paths cannot be checked" >&2
  exit 1
fi
[[ -n $paths ]] || { echo "check-path-case: no tracked file in $checkout" >&2; exit 1; }

# Every file and every folder above one, then those whose lowercase forms meet.
collisions=$(awk -F/ '{
    path = $1; print path
    for (i = 2; i <= NF; i++) { path = path "/" $i; print path }
  }' <<<"$paths" | sort -u | awk '{ key = tolower($0); seen[key] = seen[key] "\n  " $0; count[key]++ }
  END { for (key in count) if (count[key] > 1) print seen[key] }')
if [[ -n $collisions ]]; then
  echo "check-path-case: these tracked paths differ only in case:$collisions" >&2
  exit 1
fi
