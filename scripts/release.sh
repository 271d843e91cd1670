#!/usr/bin/env bash
# Builds quorvel.exe and packs build/release/quorvel-<version>-win64.zip with
# the program, README.md and LICENSE. The version is the CMake project's.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

ensure_packages
configure_and_build windows quorvel
out=$QUORVEL_BUILD/release
mkdir -p "$out"
(cd "$QUORVEL_BUILD/windows" && cpack -G ZIP -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$QUORVEL_BUILD/windows/CMakeCache.txt")
say "release: $out/quorvel-$version-win64.zip"
