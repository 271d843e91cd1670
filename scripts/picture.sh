#!/usr/bin/env bash
# Makes docs/quorvel.png, the README's picture: the real window sampling a
# colour, taken by the end-to-end scenario in which the pointer rests on the
# last of three painted patches at 60 samples a second. The scenario checks
# every readout before the picture is taken, so what it shows is true.
# Also docs/loupe-over-patch.png and docs/loupe-over-text.png, the loupe from
# the end-to-end scenarios that check each square against the screen, and
# docs/palette-window.png, the palette window with a palette and its details.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

scenario=Sampling.ReadoutsFollowThePointerAndKeepTheLastSampleWhenStopped
ensure_packages
configure_and_build windows quorvel e2e_tests loupe_e2e_tests
trap 'stop_wine; stop_display' EXIT
start_display
ensure_prefix "$QUORVEL_BUILD/wine/e2e"
wine "$QUORVEL_BUILD/windows/tests/e2e/e2e_tests.exe" --gtest_filter="$scenario" >/dev/null
shot=$QUORVEL_BUILD/windows/screenshots/${scenario/./_}.bmp
mkdir -p "$QUORVEL_ROOT/docs"
# The desktop is black: trimming leaves the patches and the window.
convert "$shot" -trim +repage -bordercolor black -border 16 "$QUORVEL_ROOT/docs/quorvel.png"

# The loupe, cut out around the pointer and doubled so that its squares show.
wine "$QUORVEL_BUILD/windows/tests/e2e/loupe_e2e_tests.exe" \
  --gtest_filter='Loupe.KeyShowsTheBlockAroundThePointerBesideItAndTurnsItOff:Loupe.OverText' >/dev/null
shots=$QUORVEL_BUILD/windows/screenshots
convert "$shots/Loupe_OverAPaintedPatch.bmp" -crop 160x160+90+90 +repage -scale 200% \
  "$QUORVEL_ROOT/docs/loupe-over-patch.png"
convert "$shots/Loupe_OverText.bmp" -crop 200x190+480+330 +repage -scale 200% \
  "$QUORVEL_ROOT/docs/loupe-over-text.png"
# The palette window, at the place its scenario's settings file gives it.
wine "$QUORVEL_BUILD/windows/tests/e2e/e2e_tests.exe" \
  --gtest_filter='PaletteWindowE2e.AWindowWithAPaletteAndItsDetails' >/dev/null
convert "$shots/PaletteWindow_WithAPalette.bmp" -crop 1000x620+20+20 +repage \
  "$QUORVEL_ROOT/docs/palette-window.png"
say "pictures: docs/quorvel.png, docs/loupe-over-patch.png, docs/loupe-over-text.png, docs/palette-window.png"
