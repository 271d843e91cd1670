#!/usr/bin/env bash
# Makes docs/quorvel.png, the README's picture: the real window sampling a
# colour, taken by the end-to-end scenario in which the pointer rests on the
# last of three painted patches at 60 samples a second. The scenario checks
# every readout before the picture is taken, so what it shows is true.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

scenario=Sampling.ReadoutsFollowThePointerAndKeepTheLastSampleWhenStopped
ensure_packages
configure_and_build windows quorvel e2e_tests
trap 'stop_wine; stop_display' EXIT
start_display
ensure_prefix "$QUORVEL_BUILD/wine/e2e"
wine "$QUORVEL_BUILD/windows/tests/e2e/e2e_tests.exe" --gtest_filter="$scenario" >/dev/null
shot=$QUORVEL_BUILD/windows/screenshots/${scenario/./_}.bmp
mkdir -p "$QUORVEL_ROOT/docs"
# The desktop is black: trimming leaves the patches and the window.
convert "$shot" -trim +repage -bordercolor black -border 16 "$QUORVEL_ROOT/docs/quorvel.png"
say "picture: docs/quorvel.png"
