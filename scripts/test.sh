#!/usr/bin/env bash
# Builds what the chosen suites need and runs them: native unit tests (plain and
# under ASan+UBSan), the in-process window tests and the end-to-end tests under
# Wine, the window at other DPIs, the release (its files, manifests, signature
# and installer, under Wine too), a bounded fuzzing run and the style checks.
# With no arguments every suite runs. Ends with one summary line; exits non-zero
# when anything failed. Run with --help for the options.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

ALL_SUITES=(style unit asan window e2e dpi release fuzz)
FUZZ_SECONDS=${QUORVEL_FUZZ_SECONDS:-30}

usage() {
  cat <<'EOF'
Usage: scripts/test.sh [--only SUITE]... [-R PATTERN] [--help]

Builds what the chosen suites need and runs them; with no --only, every suite.

  --only SUITE   run this suite (may be given again, or as a comma list):
                   style    clang-format on the C++ sources, shellcheck on the scripts
                   unit     the portable core's unit tests (native)
                   asan     the same under AddressSanitizer and UBSan
                   window   the in-process window tests under Wine
                   e2e      the end-to-end tests: quorvel.exe under Wine, real input
                   dpi      the window's start-up, layout and sampling at 144, 120, 192 DPI
                   release  the zip, the installer and their manifests; the palette
                            files read by readers written elsewhere (npm)
                   fuzz     the fuzz targets for QUORVEL_FUZZ_SECONDS (30) seconds
  -R PATTERN     run only the test cases whose name (Suite.Case) matches PATTERN, a
                 GoogleTest filter: '*' and '?' wild, ':' between patterns, '-' before
                 the ones left out; a pattern without '*' or '.' matches any name that
                 holds it. Applies to unit, asan, window and e2e; with -R and no --only,
                 those four suites run.
  -h, --help     this text

The Wine suites run side by side, each in its own Xvfb display and Wine prefix.
Logs: build/logs/SUITE.log; reports: build/*/reports/*.xml.
Examples:
  scripts/test.sh --only e2e -R Palette
  scripts/test.sh --only unit,asan -R 'ColourParse*'
EOF
}

chosen=()
pattern=
while [ $# -gt 0 ]; do
  case $1 in
    --only)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      IFS=, read -ra names <<<"$2"
      chosen+=("${names[@]}")
      shift 2
      ;;
    --only=*)
      IFS=, read -ra names <<<"${1#--only=}"
      chosen+=("${names[@]}")
      shift
      ;;
    -R)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      pattern=$2
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      say "unknown argument: $1"
      usage >&2
      exit 2
      ;;
  esac
done
for suite in "${chosen[@]}"; do
  [[ " ${ALL_SUITES[*]} " == *" $suite "* ]] || { say "unknown suite: $suite"; usage >&2; exit 2; }
done
if [ ${#chosen[@]} -eq 0 ]; then
  if [ -n "$pattern" ]; then chosen=(unit asan window e2e); else chosen=("${ALL_SUITES[@]}"); fi
fi
wants() { [[ " ${chosen[*]} " == *" $1 "* ]]; }
if [ -n "$pattern" ]; then
  [[ $pattern == *[*.]* ]] || pattern="*$pattern*"
  export GTEST_FILTER=$pattern
fi

LOGS=$QUORVEL_BUILD/logs
STATUS=$QUORVEL_BUILD/logs/status
rm -rf "$LOGS"
mkdir -p "$STATUS"

# timed NAME COMMAND...: runs COMMAND with its output in the suite's log, then
# notes the suite's result and time for the summary.
timed() {
  local name=$1 start=$SECONDS status=0
  shift
  say "suite $name: started"
  "$@" >"$LOGS/$name.log" 2>&1 || status=$?
  printf '%s %s\n' "$status" $((SECONDS - start)) >"$STATUS/$name"
  if [ "$status" -eq 0 ]; then
    say "suite $name: passed in $((SECONDS - start)) s"
  else
    say "suite $name: FAILED in $((SECONDS - start)) s; its log follows"
    cat "$LOGS/$name.log" >&2
  fi
}

# ctest_in DIR [ctest args...]
ctest_in() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure "$@"
}

# The Wine suites. Each lane is a display and a prefix of its own, so lanes run
# side by side; a lane's suites follow one another in it.
wine_tests() { # LABEL DPI [CTEST ARGS...]: the tests with that label, in this lane's prefix
  local label=$1 dpi=$2                      # at that DPI (empty: the system's 96)
  ensure_prefix "$QUORVEL_BUILD/wine/lane-$lane-${dpi:-96}" "$dpi" || return 1
  ctest_in "$QUORVEL_BUILD/windows" -L "^$label\$" "${@:3}"
  local status=$?
  stop_wine
  return $status
}
release_tests() {
  ensure_prefix "$QUORVEL_BUILD/wine/lane-$lane-release" || return 1
  env QUORVEL_BUILD="$QUORVEL_BUILD" python3 "$QUORVEL_ROOT/tests/release/release_test.py" \
    --report "$QUORVEL_BUILD/windows/reports/release_tests.xml"
  local status=$?
  stop_wine
  return $status
}
dpi_tests() {
  local status=0 dpi
  # The start-up, layout and sampling scenarios at 144; the layout alone at 120 and 192.
  for dpi in 144 120 192; do
    wine_tests "dpi$dpi" "$dpi" || status=1
  done
  return $status
}
# run_lane N SUITE...: one display for the lane; each suite in turn.
run_lane() {
  lane=$1
  shift
  trap 'stop_wine; stop_display' EXIT
  start_display || return 1
  # The end-to-end tests start a copy of the program of the lane's own: a portable
  # copy keeps its settings file beside it, and lanes must not share one.
  mkdir -p "$QUORVEL_BUILD/wine/lane-$lane-program"
  cp "$QUORVEL_BUILD/windows/src/app/quorvel.exe" "$QUORVEL_BUILD/wine/lane-$lane-program/" || return 1
  export QUORVEL_TEST_PROGRAM=$QUORVEL_BUILD/wine/lane-$lane-program/quorvel.exe
  local suite
  for suite in "$@"; do
    case $suite in
      e2e-[123]) timed "$suite" wine_tests e2e '' -R "^e2e_tests_${suite#e2e-}of3\$" ;;
      e2e-rest) timed e2e-rest wine_tests e2e '' -E '^e2e_tests_' ;;
      window-1) timed window-1 wine_tests window '' -R '^(window_tests_1of2|picker_tests|settings_tests)$' ;;
      window-2) timed window-2 wine_tests window '' -E '^(window_tests_1of2|picker_tests|settings_tests)$' ;;
      dpi) timed dpi dpi_tests ;;
      release) timed release release_tests ;;
    esac
  done
}

# Native suites.
style_checks() {
  bash "$QUORVEL_ROOT/scripts/format.sh" --check &&
    shellcheck -x "$QUORVEL_ROOT"/scripts/*.sh "$QUORVEL_ROOT"/packaging/*.sh "$QUORVEL_ROOT"/.ci/run
}
# fuzz_target NAME CORPUS: one libFuzzer target for the budget; new inputs go into
# the build tree's corpus, the repository's seeds are only read.
fuzz_target() {
  local name=$1 seeds=$QUORVEL_ROOT/fuzz/$2 corpus=$QUORVEL_BUILD/fuzz/$2
  local log=$QUORVEL_BUILD/fuzz/$name.log runs
  mkdir -p "$corpus"
  if ! "$QUORVEL_BUILD/fuzz/fuzz/$name" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
      "$corpus" "$seeds" >"$log" 2>&1; then
    tail -30 "$log"
    return 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "$name: $runs executions in ${FUZZ_SECONDS}s, no property violated"
}
# The colour and text operations, and the palette file readers, side by side.
fuzz_run() {
  local status=0
  fuzz_target colour_fuzz corpus &
  local colour=$!
  fuzz_target palette_fuzz palette_corpus || status=1
  wait "$colour" || status=1
  return $status
}
build() { # PRESET: builds it, its log kept with the suites' logs
  local start=$SECONDS
  say "building $1"
  if configure_and_build "$1" >"$LOGS/build-$1.log" 2>&1; then
    say "built $1 in $((SECONDS - start)) s"
  else
    say "building $1 FAILED; its log follows"
    cat "$LOGS/build-$1.log" >&2
    printf '1 %s\n' $((SECONDS - start)) >"$STATUS/build-$1"
    return 1
  fi
}

run_start=$SECONDS
ensure_packages
rm -rf "$QUORVEL_BUILD"/{native,native-asan,windows}/reports
lanes=()
# Stopped early, the lanes' tests end with them (each lane then stops its Wine and display).
stop_lanes() {
  local pid child
  for pid in "${lanes[@]}"; do
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do kill_tree "$child"; done
    kill "$pid" 2>/dev/null || true
  done
  wait
}
trap stop_lanes EXIT

# The style checks need no build: they run beside the builds.
style_job=
if wants style; then
  timed style style_checks &
  style_job=$!
fi
# Every build first, while nothing else runs: the Wine suites wait on timers and
# the display, and a compiler beside them on two cores makes them late for no
# gain (the builds come from the compiler cache in a minute or two).
built_windows=0 built_native=0 built_asan=0 built_fuzz=0
if wants window || wants e2e || wants dpi || wants release; then
  build windows && built_windows=1
fi
if wants unit || wants release; then build native && built_native=1; fi
if wants asan; then build native-asan && built_asan=1; fi
if wants fuzz; then build fuzz && built_fuzz=1; fi

# The Wine suites: in QUORVEL_WINE_LANES lanes side by side (six: the end-to-end
# program in three shards, the rest of the end-to-end tests with the release, the
# window tests in two halves with the DPIs after one), with the native suites
# beside them; or, by default, in one lane after the native suites, as some
# end-to-end scenarios still run late on two cores shared by six lanes.
WINE_LANES=${QUORVEL_WINE_LANES:-1}
start_wine_lanes() {
  local lane_suites=() rest=() second=() n=0 suites
  if [ "$WINE_LANES" -le 1 ]; then
    wants window && lane_suites+=(window-1 window-2)
    wants dpi && lane_suites+=(dpi)
    wants e2e && lane_suites+=(e2e-1 e2e-2 e2e-3 e2e-rest)
    wants release && lane_suites+=(release)
    [ ${#lane_suites[@]} -eq 0 ] && return 0
    run_lane 1 "${lane_suites[@]}" &
    lanes+=($!)
    return 0
  fi
  if wants e2e; then lane_suites+=(e2e-1 e2e-2 e2e-3); fi
  wants e2e && rest+=(e2e-rest)
  wants release && rest+=(release)
  [ ${#rest[@]} -eq 0 ] || lane_suites+=("${rest[*]}")
  if wants window; then lane_suites+=(window-1); fi
  wants window && second+=(window-2)
  wants dpi && second+=(dpi)
  [ ${#second[@]} -eq 0 ] || lane_suites+=("${second[*]}")
  for suites in "${lane_suites[@]}"; do
    n=$((n + 1))
    # shellcheck disable=SC2086 # a lane's suites, one word each
    run_lane "$n" $suites &
    lanes+=($!)
  done
}
native_suites() {
  if wants unit && [ "$built_native" -eq 1 ]; then
    timed unit ctest_in "$QUORVEL_BUILD/native"
  fi
  if wants asan && [ "$built_asan" -eq 1 ]; then
    timed asan ctest_in "$QUORVEL_BUILD/native-asan"
  fi
  if wants release && [ "$built_native" -eq 1 ]; then
    timed readers bash "$QUORVEL_ROOT/tests/readers/check_readers.sh"
  fi
  if wants fuzz && [ "$built_fuzz" -eq 1 ]; then
    timed fuzz fuzz_run
  fi
}
if [ "$WINE_LANES" -gt 1 ]; then
  [ "$built_windows" -eq 1 ] && start_wine_lanes
  native_suites
else
  native_suites
  [ "$built_windows" -eq 1 ] && start_wine_lanes
fi
[ -z "$style_job" ] || wait "$style_job" || true
for pid in "${lanes[@]}"; do wait "$pid" || true; done
lanes=()

# Every suite asked for must have left its result; one that did not (a lane that
# could not start its display) failed.
expected=()
for suite in "${chosen[@]}"; do
  case $suite in
    e2e) expected+=(e2e-1 e2e-2 e2e-3 e2e-rest) ;;
    window) expected+=(window-1 window-2) ;;
    release) expected+=(release readers) ;;
    *) expected+=("$suite") ;;
  esac
done
python3 "$QUORVEL_ROOT/scripts/test_summary.py" --status "$STATUS" --expected "${expected[@]}" \
  --total $((SECONDS - run_start)) --reports "$QUORVEL_BUILD"/{native,native-asan,windows}/reports
