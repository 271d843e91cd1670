#!/usr/bin/env bash
# Formats every C++ source in the tree with .clang-format; with --check, only
# says which files are not formatted and fails if any is not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  # Forty files a process, two processes at once: one process a file cost more
  # than the formatting.
  status=0
  output=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P 2 clang-format --dry-run --Werror 2>&1 >/dev/null) || status=$?
  mapfile -t bad < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$output" | sort -u)
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted (run bash scripts/format.sh): %s\n' "${bad[@]}" >&2
    exit 1
  fi
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "$output" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
  exit 0
fi
clang-format -i "${files[@]}"
