#!/usr/bin/env bash
# clang-tidy over the program's sources in one build tree (the checks are in
# .clang-tidy). Run through the build's `tidy` target, or as
#   bash scripts/tidy.sh build/windows      (or build/native)
# clang cannot take -fexec-charset=GBK, and for the mingw-w64 build it needs
# the cross compiler's target and C++ headers, so the compile commands are
# rewritten for it first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: tidy.sh BUILD_DIR}" && pwd)
work=$build/tidy
mkdir -p "$work"

# The compiler of the first command in the database.
compiler=$(grep -m1 -o '"command": *"[^ "]*' "$build/compile_commands.json" | sed 's/.*"//')
extra=()
if [[ $compiler == *mingw32* ]]; then
  target=$($compiler -dumpmachine)
  extra+=("--extra-arg-before=--target=$target")
  while read -r dir; do
    extra+=("--extra-arg=-isystem$dir")
  done < <(echo | "$compiler" -E -x c++ - -v 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/p' | grep '^ /' | sed 's/^ //' |
    grep -E '/c\+\+|mingw32/include$')  # not gcc's own intrinsics, which clang cannot read
fi
sed 's/-fexec-charset=GBK//g' "$build/compile_commands.json" > "$work/compile_commands.json"

# Our own translation units only: not googletest's.
mapfile -t sources < <(grep -o '"file": *"[^"]*"' "$work/compile_commands.json" |
  sed 's/.*"\([^"]*\)"$/\1/' | grep "^$root/src/" | sort -u)
echo "clang-tidy: ${#sources[@]} files"
clang-tidy -p "$work" --quiet "${extra[@]}" "${sources[@]}"
