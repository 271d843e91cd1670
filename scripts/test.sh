#!/usr/bin/env bash
# Builds everything and runs every suite: native unit tests (plain and under
# ASan+UBSan), the in-process window tests and the end-to-end tests under Wine
# (each in its own Xvfb display and Wine prefix), the release (its files,
# manifests, signature and installer, under Wine too), a bounded fuzzing run,
# and the style checks (clang-format on every C++ source, shellcheck on scripts).
# Ends with one summary line; exits non-zero when anything failed.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

FUZZ_SECONDS=${QUORVEL_FUZZ_SECONDS:-30}
failed_suites=()

ensure_packages
for preset in native native-asan fuzz windows; do
  say "building $preset"
  configure_and_build "$preset" >/dev/null
done

# ctest_suite NAME BUILD_DIR [ctest args...]
ctest_suite() {
  local name=$1 dir=$2
  shift 2
  say "suite $name"
  ctest --test-dir "$dir" --output-on-failure "$@" || failed_suites+=("$name")
}

# wine_suite NAME LABEL [DPI]: own display, own prefix (at the DPI, if given),
# then clean up after itself.
wine_suite() {
  local name=$1 label=$2
  start_display
  ensure_prefix "$QUORVEL_BUILD/wine/$name" "${3:-}"
  ctest_suite "$name" "$QUORVEL_BUILD/windows" -L "^$label\$"
  stop_wine
  stop_display
}
trap 'stop_wine; stop_display' EXIT

# release_suite: the release's files, manifests and signature, and the installer under
# Wine in a display and prefix of its own; its cases go into the windows reports.
release_suite() {
  start_display
  ensure_prefix "$QUORVEL_BUILD/wine/release"
  say "suite release"
  env QUORVEL_BUILD="$QUORVEL_BUILD" python3 "$QUORVEL_ROOT/tests/release/release_test.py" \
    --report "$QUORVEL_BUILD/windows/reports/release_tests.xml" || failed_suites+=(release)
  stop_wine
  stop_display
}

rm -rf "$QUORVEL_BUILD"/{native,native-asan,windows}/reports
say "suite style"
style_passed=0
if bash "$QUORVEL_ROOT/scripts/format.sh" --check &&
    shellcheck -x "$QUORVEL_ROOT"/scripts/*.sh "$QUORVEL_ROOT"/packaging/*.sh "$QUORVEL_ROOT"/.ci/run; then
  style_passed=1
else
  failed_suites+=(style)
fi
ctest_suite unit "$QUORVEL_BUILD/native"
ctest_suite unit-sanitized "$QUORVEL_BUILD/native-asan"
wine_suite window window
wine_suite e2e e2e
# The window made for other DPIs: start-up, layout and sampling at 144, the
# layout alone at 120 and 192.
for dpi in 144 120 192; do
  wine_suite "window-${dpi}dpi" "dpi$dpi" "$dpi"
done
release_suite

say "suite fuzz (${FUZZ_SECONDS}s)"
fuzz_dir=$QUORVEL_BUILD/fuzz/corpus
mkdir -p "$fuzz_dir"
fuzz_log=$QUORVEL_BUILD/fuzz/colour_fuzz.log
if "$QUORVEL_BUILD/fuzz/fuzz/colour_fuzz" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
    "$fuzz_dir" "$QUORVEL_ROOT/fuzz/corpus" >"$fuzz_log" 2>&1; then
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$fuzz_log" | grep -o '[0-9]*$' || echo '?')
  say "fuzz: $runs executions, no property violated"
  fuzz_passed=1
else
  tail -30 "$fuzz_log" >&2
  failed_suites+=(fuzz)
  fuzz_passed=0
fi

# Count test cases from the JUnit reports that every suite writes.
passed=0
failed=0
for report in "$QUORVEL_BUILD"/{native,native-asan,windows}/reports/*.xml; do
  [ -f "$report" ] || continue
  header=$(grep -m1 '<testsuites' "$report")
  tests=$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<<"$header")
  failures=$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<<"$header")
  errors=$(sed -n 's/.* errors="\([0-9]*\)".*/\1/p' <<<"$header")
  disabled=$(sed -n 's/.* disabled="\([0-9]*\)".*/\1/p' <<<"$header")
  bad=$((failures + errors))
  passed=$((passed + tests - bad - disabled))
  failed=$((failed + bad))
  printf '[quorvel] %-32s %4d tests, %d failed\n' "$(basename "$report" .xml) ($(basename "$(dirname "$(dirname "$report")")"))" "$tests" "$bad" >&2
done
passed=$((passed + fuzz_passed + style_passed))
if [ ${#failed_suites[@]} -gt 0 ]; then
  say "failed suites: ${failed_suites[*]}"
  [ "$failed" -eq 0 ] && failed=${#failed_suites[@]}
fi
echo "Summary: $passed passed, $failed failed"
[ ${#failed_suites[@]} -eq 0 ]
