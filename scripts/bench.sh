#!/usr/bin/env bash
# Benchmarks of quorvel.exe against its floor, under Wine in a private Xvfb.
#   scripts/bench.sh                  one table: tick cost, CPU at 60/s, achieved
#                                     rates, start-up, memory, size
#   scripts/bench.sh --soak [MINUTES] sampling at 60/s over changing colours,
#                                     watching GDI/USER objects and private bytes
#   scripts/bench.sh --soak-loupe [MINUTES]  the same with the loupe on
#   scripts/bench.sh --loupe          the loupe rows of the table alone
#   scripts/bench.sh --settings       the start-up row with a full settings file alone
#   scripts/bench.sh --large-settings a 1 MiB settings file of 96,000 keys: start to a window
#                                     that answers, the window during a write, the tick's
#                                     rate while another program holds the file
#   scripts/bench.sh --phases [RUNS]  where start-up goes, step by step, in the
#                                     program and the plain window of the same
#                                     make-up (both built again with marks)
#   scripts/bench.sh --notations      what formatting every notation, pasting and
#                                     the contrast line cost, natively
#   scripts/bench.sh --names          naming a colour and simulating colour vision, and
#                                     every colour's distance to its nearest name, natively
#   scripts/bench.sh --settings-file  reading and writing the settings file at its
#                                     size limit and importing a 4 MiB palette, natively
#   scripts/bench.sh --palette-formats each palette file format exported and imported at
#                                     1,024 named colours, natively
#   scripts/bench.sh --palette-window the palette window to its first paint and a repaint,
#                                     with 20 history entries, 256 favourites and 10 palettes of 256
#   scripts/bench.sh --menu           opening the context menu with every notation
#                                     shown, in-process (its rows of the table alone)
#   scripts/bench.sh --area-colours   the mean and dominant colours of a full-HD screen
#                                     and of a 12-megapixel picture, natively
#   scripts/bench.sh --rest           the rest that brings back the colour looked at,
#                                     weighed on modelled pointer paths per threshold
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

mode=table
minutes=10
case "${1:-}" in
  "") ;;
  --soak) mode=soak; minutes=${2:-10} ;;
  --soak-loupe) mode=soak; soak_loupe=loupe; minutes=${2:-10} ;;
  --phases) mode=phases; phase_runs=${2:-15} ;;
  --loupe) mode=loupe ;;
  --settings) mode=settings ;;
  --large-settings) mode=large_settings ;;
  --notations) mode=notations ;;
  --names) mode=names ;;
  --settings-file) mode=settings_file ;;
  --palette-formats) mode=palette_formats ;;
  --menu) mode=menu ;;
  --palette-window) mode=palette_window ;;
  --rest) mode=rest ;;
  --area-colours) mode=area_colours ;;
  *) echo "usage: $0 [--soak [MINUTES] | --soak-loupe [MINUTES] | --loupe | --settings | --large-settings | --notations | --names | --settings-file | --palette-formats | --menu | --palette-window | --rest | --area-colours | --phases [RUNS]]" >&2; exit 2 ;;
esac

TICKS=${QUORVEL_BENCH_TICKS:-1000}
ROUNDS=${QUORVEL_BENCH_ROUNDS:-7}
RATE_MS=${QUORVEL_BENCH_RATE_MS:-3000}
CPU_ROUNDS=${QUORVEL_BENCH_CPU_ROUNDS:-3}
CPU_SECONDS=${QUORVEL_BENCH_CPU_SECONDS:-5}
STARTS=${QUORVEL_BENCH_STARTS:-7}
MEMORY_RUNS=${QUORVEL_BENCH_MEMORY_RUNS:-3}
STOPPED_SECONDS=${QUORVEL_BENCH_STOPPED_SECONDS:-30}
LOUPE_CPU_MS=${QUORVEL_BENCH_LOUPE_CPU_MS:-1000}
LOUPE_CPU_ROUNDS=${QUORVEL_BENCH_LOUPE_CPU_ROUNDS:-15}
MENU_OPENS=${QUORVEL_BENCH_MENU_OPENS:-200}
PALETTE_OPENS=${QUORVEL_BENCH_PALETTE_OPENS:-40}

ensure_packages
if [ "$mode" = notations ]; then
  # Natively: the formatting is portable code, and Wine adds nothing to it.
  native=$QUORVEL_BUILD/native
  configure_and_build native notation_bench >/dev/null
  say "notations: median and 90th percentile over 20000 rounds (targets: the menu <= 5 ms, each pasted text <= 20 us)"
  "$native/bench/notation/notation_bench"
  exit 0
fi
if [ "$mode" = names ]; then
  # Natively: naming and simulation are portable code.
  native=$QUORVEL_BUILD/native
  configure_and_build native names_bench >/dev/null
  say "names: median and 99th percentile over 200000 colours, and the most of any colour at its best of three (target: nearest name <= 20 us)"
  "$native/bench/names/names_bench" --all-colours
  exit 0
fi
if [ "$mode" = area_colours ]; then
  # Natively: the quantiser is portable code, and Wine adds nothing to it.
  native=$QUORVEL_BUILD/native
  configure_and_build native area_colours_bench >/dev/null
  say "colours of an area: wall-clock median and minimum, CPU median (ms) over 9 runs (target: 1920x1080 <= 150 ms)"
  "$native/bench/area_colours/area_colours_bench"
  exit 0
fi
if [ "$mode" = settings_file ]; then
  # Natively: the file format is portable code, built as the program builds it (-Os).
  native=$QUORVEL_BUILD/native
  configure_and_build native settings_bench >/dev/null
  say "the settings file: wall-clock median and 90th percentile, then the CPU median (ms)"
  say "targets: every row linear in its input; the palette read and merged <= 1000 ms"
  "$native/bench/settings/settings_bench" | awk '
    /^#/ { print "  " substr($0, 3); next }
    NF == 4 { print; if ($1 ~ /^palette_read_and_merge/) { met = $2 <= 1000 } ; next }
    END { printf "palette import <= 1000 ms: %s\n", met ? "met" : "NOT met" }'
  exit 0
fi
if [ "$mode" = palette_formats ]; then
  # Natively: the formats are portable code, built as the program builds them (-Os).
  native=$QUORVEL_BUILD/native
  configure_and_build native palette_formats_bench >/dev/null
  say "palette files: wall-clock median and 90th percentile, then the CPU median (ms)"
  "$native/bench/settings/palette_formats_bench" | awk '
    /^#/ { print "  " substr($0, 3); next }
    NF == 4 { print; if ($2 > 20) slow = slow " " $1; next }
    END { printf "each row <= 20 ms: %s\n", slow == "" ? "met" : "NOT met:" slow }'
  exit 0
fi
# Only what the benchmarks need, so that a half-written test elsewhere cannot stop them.
build=$QUORVEL_BUILD/windows
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset windows -B "$build" >/dev/null
fi
say "building quorvel and the benchmarks"
cmake --build "$build" -j "$(nproc)" --target quorvel tick_bench menu_bench palette_window_bench floor_app bare_window bare_window_libraries plain_window bench_driver \
  2> >(grep -v 'GLOB mismatch' >&2) >/dev/null
if [ "$mode" = phases ]; then
  cmake --build "$build" -j "$(nproc)" --target quorvel_phases plain_window_phases >/dev/null
fi
if [ "$mode" = rest ]; then
  # No window: RestedSample alone, fed modelled paths tick by tick.
  cmake --build "$build" -j "$(nproc)" --target rest_bench >/dev/null
  ensure_prefix "$QUORVEL_BUILD/wine/bench"
  wine "$build/bench/rest_bench.exe" 2>/dev/null | tr -d '\r'
  stop_wine
  exit 0
fi

trap 'stop_wine; stop_display' EXIT
start_display
ensure_prefix "$QUORVEL_BUILD/wine/bench"
# A server that stays up between the runs, so that its CPU can be read while one runs.
wineserver -p 2>/dev/null || true
wine cmd /c exit >/dev/null 2>&1 || true

# The Linux process of our prefix's server: its working directory is named
# after the prefix's device and inode.
server_pid=0
read -r prefix_dev prefix_ino < <(stat -L -c '%d %i' "$WINEPREFIX")
server_tag=$(printf 'server-%x-%x' "$prefix_dev" "$prefix_ino")
for proc in /proc/[0-9]*; do
  cwd=$(readlink "$proc/cwd" 2>/dev/null) || continue
  [ "${cwd##*/}" = "$server_tag" ] && server_pid=${proc#/proc/}
done

exe=$build/src/app/quorvel.exe
driver=$build/bench/bench_driver.exe
win_exe=$(winepath -w "$exe" 2>/dev/null)
win_floor=$(winepath -w "$build/bench/floor_app.exe" 2>/dev/null)
win_bare=$(winepath -w "$build/bench/bare_window.exe" 2>/dev/null)
win_libraries=$(winepath -w "$build/bench/bare_window_libraries.exe" 2>/dev/null)
win_plain=$(winepath -w "$build/bench/plain_window.exe" 2>/dev/null)

if [ "$mode" = phases ]; then
  say "start-up phases, median of $phase_runs runs each, alternating"
  wine "$driver" phases "$(winepath -w "$build/bench/quorvel_phases.exe" 2>/dev/null)" \
    "$(winepath -w "$build/bench/plain_window_phases.exe" 2>/dev/null)" "$phase_runs" | tr -d '\r'
  exit 0
fi

if [ "$mode" = soak ]; then
  say "soak: ${minutes} min at 60/s over changing colours${soak_loupe:+, loupe on}"
  printf '%8s %12s %12s %14s\n' "time (s)" "GDI objects" "USER objects" "private (KB)"
  soak_log=$QUORVEL_BUILD/soak-results.txt
  # The soak copies a colour a second: its history goes to a settings file of its
  # own beside the program, started empty and removed after.
  settings_file=$build/src/app/quorvel.json
  rm -f "$settings_file"*
  wine "$driver" soak "$win_exe" "$minutes" ${soak_loupe:+"$soak_loupe"} | tr -d '\r' >"$soak_log"
  while read -r key a b c d; do
    case $key in
      soak_sample) printf '%8s %12s %12s %14s\n' "$a" "$b" "$c" "$d" ;;
      soak_counting) echo "counted with: $a" ;;
      soak_loupe) [ "$a" = 1 ] && echo "loupe on (Win+Alt+Z)" || echo "the loupe did NOT come up with Win+Alt+Z" ;;
      soak_gdi_selfcheck) echo "GDI count check in the driver: $a before, $b with 10 brushes, $c after" ;;
      soak_gdi_growth) echo "GDI objects, last minus at 1 min: $a (target 0)" ;;
      soak_user_growth) echo "USER objects, last minus at 1 min: $a (target 0)" ;;
      soak_private_growth_pct) echo "private bytes, growth after the first minute: $a% (target < 1%)" ;;
      soak_copies) echo "colours copied with Win+Alt+C, one a second: $a" ;;
      soak_still_running) [ "$a" = 1 ] && echo "quorvel.exe still running at the end" || echo "quorvel.exe ENDED during the soak" ;;
      *) echo "$key $a $b $c $d" ;;
    esac
  done <"$soak_log"
  rm -f "$settings_file"*
  # Any growth, or a program that did not last, fails the soak.
  missed=$(awk '
    $1 == "soak_gdi_growth" && $2 + 0 > 0 { m = m " GDI" }
    $1 == "soak_user_growth" && $2 + 0 > 0 { m = m " USER" }
    $1 == "soak_private_growth_pct" && $2 + 0 >= 1 { m = m " private-bytes" }
    $1 == "soak_still_running" && $2 != 1 { m = m " ended" }
    $1 == "soak_loupe" && $2 != 1 { m = m " loupe-not-on" }
    $1 == "soak_gdi_growth" { seen = 1 }
    END { if (!seen) m = m " no-result"; print m }' "$soak_log")
  if [ -n "$missed" ]; then
    say "soak targets missed:$missed"
    exit 1
  fi
  say "soak targets met"
  exit 0
fi

# Start-up with a settings file of 20 history entries and 256 named favourites
# beside the program, against the same program with none: two portable copies.
measure_settings_startup() {
  local dir=$QUORVEL_BUILD/bench-settings i
  rm -rf "$dir"
  mkdir -p "$dir/with" "$dir/without"
  cp "$exe" "$dir/with/quorvel.exe"
  cp "$exe" "$dir/without/quorvel.exe"
  {
    printf '{\n  "format": 1,\n  "history": ['
    for i in $(seq 0 19); do printf '%s"#%06X"' "$([ "$i" -gt 0 ] && echo ,)" $((i * 123457 % 16777216)); done
    printf '],\n  "favourites": ['
    for i in $(seq 0 255); do
      printf '%s{"colour": "#%06X", "name": "colour %d"}' "$([ "$i" -gt 0 ] && echo ,)" $((i * 65599 % 16777216)) "$i"
    done
    printf '],\n  "hold_over_own_windows": true,\n  "sample_size": 1\n}\n'
  } >"$dir/with/quorvel.json"
  wine "$driver" startup "$(winepath -w "$dir/with/quorvel.exe" 2>/dev/null)" \
    "$(winepath -w "$dir/without/quorvel.exe" 2>/dev/null)" "$STARTS" | tr -d '\r' |
    sed 's/_program_/_settings_file_/; s/_bare_/_settings_none_/' >>"$results"
  if [ -e "$dir/without/quorvel.json" ]; then
    echo "settings_none_wrote_a_file 1" >>"$results"
  fi
}

# A 1 MiB settings file of 96,000 keys this version does not know, beside one
# portable copy, against a copy beside none: from the start to a window that
# answers, the longest the window takes to answer while a copy's write of it
# runs, and the ticks shown at 60/s while the file is held for 5 s.
measure_settings_file() {
  local dir=$QUORVEL_BUILD/bench-settings-file
  rm -rf "$dir"
  mkdir -p "$dir/with" "$dir/without"
  cp "$exe" "$dir/with/quorvel.exe"
  cp "$exe" "$dir/without/quorvel.exe"
  python3 - "$dir/with/quorvel.json" <<'PY'
import sys
keys = ",".join('"%05d":%d' % (i, i % 10) for i in range(96000))
text = '{"format":1,"history":["#0C2238"],' + keys + '}\n'
assert len(text) <= 1 << 20, len(text)
open(sys.argv[1], "w").write(text)
PY
  {
    echo "settings_file_bytes $(stat -c %s "$dir/with/quorvel.json")"
    wine "$driver" settings "$(winepath -w "$dir/with/quorvel.exe" 2>/dev/null)" \
      "$(winepath -w "$dir/without/quorvel.exe" 2>/dev/null)" "$STARTS" | tr -d '\r'
    wine "$driver" heldfile "$(winepath -w "$dir/with/quorvel.exe" 2>/dev/null)" \
      "$(winepath -w "$dir/with/quorvel.json" 2>/dev/null)" | tr -d '\r'
  } >>"$results"
}

results=$QUORVEL_BUILD/bench-results.txt
: >"$results"
measure_menu() {
  say "opening the menu with every notation shown (in-process, median of $MENU_OPENS)"
  wine "$build/bench/menu_bench.exe" "$MENU_OPENS" | tr -d '\r' >>"$results"
}

measure_palette_window() {
  say "the palette window to its first paint and a repaint (in-process, median of $PALETTE_OPENS)"
  wine "$build/bench/palette_window_bench.exe" "$PALETTE_OPENS" | tr -d '\r' >>"$results"
}

if [ "$mode" = settings ]; then
  say "start-up with a full settings file against none"
  measure_settings_startup
elif [ "$mode" = palette_window ]; then
  measure_palette_window
elif [ "$mode" = large_settings ]; then
  say "a 1 MiB settings file of 96,000 keys: start-up, a write, a held file"
  measure_settings_file
elif [ "$mode" = menu ]; then
  measure_menu
elif [ "$mode" = loupe ]; then
  say "the loupe on and off (in-process)"
  wine "$build/bench/tick_bench.exe" "$TICKS" "$ROUNDS" "$RATE_MS" "$LOUPE_CPU_MS" "$LOUPE_CPU_ROUNDS" loupe |
    tr -d '\r' >>"$results"
else
  say "tick cost and achieved rates (in-process)"
  wine "$build/bench/tick_bench.exe" "$TICKS" "$ROUNDS" "$RATE_MS" "$LOUPE_CPU_MS" "$LOUPE_CPU_ROUNDS" | tr -d '\r' >>"$results"
  measure_menu
  measure_palette_window
  say "CPU at 60/s"
  wine "$driver" cpu "$win_exe" "$win_floor" "$CPU_ROUNDS" "$CPU_SECONDS" "$server_pid" | tr -d '\r' >>"$results"
  say "CPU at 60/s, pointer moving over changing colours"
  wine "$driver" cpu "$win_exe" "$win_floor" "$CPU_ROUNDS" "$CPU_SECONDS" "$server_pid" moving | tr -d '\r' >>"$results"
  say "CPU while stopped, ${STOPPED_SECONDS} s"
  wine "$driver" stopped "$win_exe" "$win_bare" "$STOPPED_SECONDS" | tr -d '\r' >>"$results"
  say "start-up"
  wine "$driver" startup "$win_exe" "$win_bare" "$STARTS" | tr -d '\r' >>"$results"
  say "memory 2 s after start"
  wine "$driver" memory "$win_exe" "$win_bare" "$MEMORY_RUNS" | tr -d '\r' >>"$results"
  say "start-up and memory against a bare window with the common controls and the font"
  { wine "$driver" startup "$win_exe" "$win_libraries" "$STARTS"; wine "$driver" memory "$win_exe" "$win_libraries" "$MEMORY_RUNS"; } |
    tr -d '\r' | sed 's/_program_/_program_vs_libraries_/; s/_bare_/_libraries_/' >>"$results"
  say "start-up with a full settings file against none"
  measure_settings_startup
  say "a 1 MiB settings file of 96,000 keys: start-up, a write, a held file"
  measure_settings_file
  say "start-up against a plain window of the same make-up"
  wine "$driver" startup "$win_exe" "$win_plain" "$STARTS" | tr -d '\r' |
    sed 's/_program_/_program_vs_plain_/; s/_bare_/_plain_/' >>"$results"
  echo "exe_size_bytes $(stat -c %s "$exe")" >>"$results"
fi

print_table() {
awk -v ticks="$TICKS" -v rounds="$ROUNDS" -v starts="$STARTS" -v loupe_ms="$LOUPE_CPU_MS" '
  { v[$1] = $2 }
  function row(name, a, b, target, met) {
    printf "%-38s | %12s | %12s | %6s | %-24s | %s\n", name, a, b, (b + 0 > 0 ? sprintf("%.2fx", a / b) : "-"), target, met ? "yes" : "no"
  }
  function info(name, a, b) {
    printf "%-38s | %12.1f | %12.1f | %6s | %-24s | %s\n", name, a, b, (b + 0 > 0 ? sprintf("%.2fx", a / b) : "-"), "information", "-"
  }
  function loupe(name, a, b) { row(name, sprintf("%.1f", a), sprintf("%.1f", b), "<= 1.50x loupe off", b > 0 && a / b <= 1.50) }
  function within(name, a, b) { row(name, sprintf("%.1f", a), sprintf("%.1f", b), "<= 1.10x floor", b > 0 && a / b <= 1.10) }
  END {
    if (v["tick_check_program"] != "#123456" || v["tick_check_floor"] != "#123456")
      printf "note: the samplers read %s and %s, not #123456\n", v["tick_check_program"], v["tick_check_floor"]
    printf "%-38s | %12s | %12s | %6s | %-24s | %s\n", "figure", "quorvel", "floor", "ratio", "target", "met"
    printf "%s\n", "---------------------------------------+--------------+--------------+--------+--------------------------+----"
    within("tick cost, median (us)", v["tick_program_median_us"], v["tick_floor_median_us"])
    within("tick cost, min (us)", v["tick_program_min_us"], v["tick_floor_min_us"])
    within("CPU at 60/s, process (% of a core)", v["cpu_program_pct"], v["cpu_floor_pct"])
    if ("cpu_server_program_pct" in v)
      within("CPU at 60/s, + wineserver (%)", v["cpu_program_pct"] + v["cpu_server_program_pct"], v["cpu_floor_pct"] + v["cpu_server_floor_pct"])
    row("tick+paints resting, median (us)", sprintf("%.1f", v["tick_resting_program_median_us"]), sprintf("%.1f", v["tick_resting_floor_median_us"]),
        "<= 0.50x floor", v["tick_resting_floor_median_us"] > 0 && v["tick_resting_program_median_us"] / v["tick_resting_floor_median_us"] <= 0.5)
    row("tick+paints moving, median (us)", sprintf("%.1f", v["tick_moving_program_median_us"]), sprintf("%.1f", v["tick_moving_floor_median_us"]),
        "<= 0.90x floor", v["tick_moving_floor_median_us"] > 0 && v["tick_moving_program_median_us"] / v["tick_moving_floor_median_us"] <= 0.9)
    if ("tick_moving_9x9_median_us" in v)
      row("tick moving, 9x9 average (us)", sprintf("%.1f", v["tick_moving_9x9_median_us"]), sprintf("%.1f", v["tick_moving_1x1_median_us"]) " (1x1)",
          "<= 1.10x 1x1", v["tick_moving_1x1_median_us"] > 0 && v["tick_moving_9x9_median_us"] / v["tick_moving_1x1_median_us"] <= 1.1)
    row("CPU at 60/s resting (% of a core)", sprintf("%.1f", v["cpu_program_pct"]), sprintf("%.1f", v["cpu_floor_pct"]),
        "<= 0.50x floor", v["cpu_floor_pct"] > 0 && v["cpu_program_pct"] / v["cpu_floor_pct"] <= 0.5)
    row("CPU at 60/s moving (% of a core)", sprintf("%.1f", v["cpu_moving_program_pct"]), sprintf("%.1f", v["cpu_moving_floor_pct"]),
        "<= 0.90x floor", v["cpu_moving_floor_pct"] > 0 && v["cpu_moving_program_pct"] / v["cpu_moving_floor_pct"] <= 0.9)
    if ("cpu_moving_server_program_pct" in v)
      info("  moving: + wineserver (%)", v["cpu_moving_program_pct"] + v["cpu_moving_server_program_pct"], v["cpu_moving_floor_pct"] + v["cpu_moving_server_floor_pct"])
    row(sprintf("CPU stopped, %d s (clock ticks)", v["stopped_seconds"]), v["stopped_program_ticks"], v["stopped_bare_ticks"] " (bare)", "0 ticks", v["stopped_program_ticks"] == 0)
    info("  stopped: wake-ups (context switches)", v["stopped_program_wakeups"], v["stopped_bare_wakeups"])
    split("10 20 30.3 40 50 62.5", nominal, " ")
    for (step = 2; step <= 7; ++step) {
      n = nominal[step - 1]; a = v["rate_program_" step]; b = v["rate_floor_" step]
      row(sprintf("rate at step %d, period %d ms (/s)", step, v["rate_period_" step]), sprintf("%.2f", a), sprintf("%.2f", b),
          sprintf(">= %.2f (99%% of %s)", 0.99 * (1000 / v["rate_period_" step]), n), a >= 0.99 * (1000 / v["rate_period_" step]))
    }
    within("start-up to visible (ms)", v["startup_program_ms"], v["startup_bare_ms"])
    within("start-up to first paint (ms)", v["paint_program_ms"], v["paint_bare_ms"])
    within("start-up to visible vs plain (ms)", v["startup_program_vs_plain_ms"], v["startup_plain_ms"])
    within("start-up to first paint vs plain (ms)", v["paint_program_vs_plain_ms"], v["paint_plain_ms"])
    row("start-up with settings file (ms)", sprintf("%.1f", v["startup_settings_file_ms"]), sprintf("%.1f", v["startup_settings_none_ms"]) " (none)",
        "<= 1.05x no file", v["startup_settings_none_ms"] > 0 && v["startup_settings_file_ms"] / v["startup_settings_none_ms"] <= 1.05)
    row("  first paint with settings file (ms)", sprintf("%.1f", v["paint_settings_file_ms"]), sprintf("%.1f", v["paint_settings_none_ms"]) " (none)",
        "<= 1.05x no file", v["paint_settings_none_ms"] > 0 && v["paint_settings_file_ms"] / v["paint_settings_none_ms"] <= 1.05)
    if ("settings_none_wrote_a_file" in v) printf "note: the program without a settings file wrote one at start or exit\n"
    if ("settings_answer_file_ms" in v) {
      row("1 MiB, 96,000 keys: answers (ms)", sprintf("%.1f", v["settings_answer_file_ms"]), sprintf("%.1f", v["settings_answer_none_ms"]) " (none)",
          "<= 1.2x no file", v["settings_answer_none_ms"] > 0 && v["settings_answer_file_ms"] / v["settings_answer_none_ms"] <= 1.2)
      row("  longest answer during a write (ms)", sprintf("%.1f", v["settings_write_longest_answer_ms"]), "-", "<= 50 ms", v["settings_write_longest_answer_ms"] <= 50)
      row("  ticks shown, file held 5 s", v["held_file_ticks_shown"], v["held_file_ticks_due"] " (due)", ">= 99% of due",
          v["held_file_ticks_shown"] >= 0.99 * v["held_file_ticks_due"])
    }
    within("working set at 2 s (KB)", v["memory_ws_program_kb"], v["memory_ws_bare_kb"])
    within("private bytes at 2 s (KB)", v["memory_private_program_kb"], v["memory_private_bare_kb"])
    info("  same libraries: visible (ms)", v["startup_program_vs_libraries_ms"], v["startup_libraries_ms"])
    info("  same libraries: first paint (ms)", v["paint_program_vs_libraries_ms"], v["paint_libraries_ms"])
    info("  same libraries: working set (KB)", v["memory_ws_program_vs_libraries_kb"], v["memory_ws_libraries_kb"])
    info("  same libraries: private bytes (KB)", v["memory_private_program_vs_libraries_kb"], v["memory_private_libraries_kb"])
    loupe("loupe on/off: tick, resting (us)", v["loupe_on_tick_rest_median_us"], v["loupe_off_tick_rest_median_us"])
    loupe("loupe on/off: tick, moving (us)", v["loupe_on_tick_move_median_us"], v["loupe_off_tick_move_median_us"])
    loupe("loupe on/off: tick, moving at 60/s (us)", v["loupe_on_tick_paced_median_us"], v["loupe_off_tick_paced_median_us"])
    loupe("loupe on/off: CPU 60/s, resting (%)", v["loupe_on_cpu_rest_pct"], v["loupe_off_cpu_rest_pct"])
    if ("loupe_on_cpu_rest_interface_pct" in v) {
      info("  interface thread, resting (%)", v["loupe_on_cpu_rest_interface_pct"], v["loupe_off_cpu_rest_interface_pct"])
      printf "%-38s | %12.1f | %12s | %6s | %-24s | %s\n", "  the loupe thread alone, resting (%)", v["loupe_on_cpu_rest_loupe_thread_pct"], "-", "-", "information", "-"
    }
    # No longer a target: under Wine each move of the loupe window costs the server and the
    # display, whatever the program does.
    info("loupe on/off: CPU 60/s, moving (%)", v["loupe_on_cpu_move_pct"], v["loupe_off_cpu_move_pct"])
    info("  interface thread, moving (%)", v["loupe_on_cpu_move_interface_pct"], v["loupe_off_cpu_move_interface_pct"])
    printf "%-38s | %12.1f | %12s | %6s | %-24s | %s\n", "  the loupe thread alone, moving (%)", v["loupe_on_cpu_move_loupe_thread_pct"], "-", "-", "information", "-"
    row("menu open, every notation (ms)", sprintf("%.2f", v["menu_open_ms"]), "-", "<= 5 ms median", v["menu_open_ms"] != "" && v["menu_open_ms"] + 0 <= 5)
    printf "%-38s | %12.3f | %12s | %6s | %-24s | %s\n", "  menu items alone (ms)", v["menu_items_ms"], "-", "-", "information", "-"
    row("menu open, 256 favourites (ms)", sprintf("%.2f", v["menu_open_full_favourites_ms"]), "-", "<= 5 ms median", v["menu_open_full_favourites_ms"] != "" && v["menu_open_full_favourites_ms"] + 0 <= 5)
    printf "%-38s | %12.2f | %12s | %6s | %-24s | %s\n", "  menu, favourites submenu opened (ms)", v["menu_favourites_opened_ms"], "-", "-", "information", "-"
    row("palette window to first paint (ms)", sprintf("%.2f", v["palette_window_first_paint_ms"]), sprintf("%.2f", v["palette_window_floor_first_paint_ms"]),
        "<= 50 ms median", v["palette_window_first_paint_ms"] != "" && v["palette_window_first_paint_ms"] + 0 <= 50)
    row("palette window repaint (ms)", sprintf("%.2f", v["palette_window_repaint_ms"]), sprintf("%.2f", v["palette_window_floor_repaint_ms"]),
        "<= 4 ms median", v["palette_window_repaint_ms"] != "" && v["palette_window_repaint_ms"] + 0 <= 4)
    printf "%-38s | %12s | %12.2f | %6s | %-24s | %s\n", "  a bare window, first paint (ms)", "-", v["palette_window_bare_first_paint_ms"], "-", "information", "-"
    printf "%-38s | %12s | %12.2f | %6s | %-24s | %s\n", "  a bare window, repaint (ms)", "-", v["palette_window_bare_repaint_ms"], "-", "information", "-"
    printf "%-38s | %12.2f | %12s | %6s | %-24s | %s\n", "  palette window, first ever (ms)", v["palette_window_cold_first_paint_ms"], "-", "-", "information", "-"
    if (v["palette_window_at_start"] == 1) printf "note: the palette window was made before it was opened\n"
    size = v["exe_size_bytes"]
    row("quorvel.exe size (bytes)", size, "-", "< 1048576", size < 1048576)
    printf "floor: tick, CPU and rates: a plain window of the same make-up (rates: its tick on a plain SetTimer);\n"
    printf "       start-up and memory: a bare 520x397 window. Tick: %d ticks x %d rounds, A/B alternating;\n", ticks, rounds
    printf "       start-up: median of %d, alternating; first paint: the client centre leaves the desktop'"'"'s black.\n", starts
    printf "       Nominal rate is 1000/period.\n"
    printf "       same libraries: a bare window that also loads the common controls (one track bar, one\n"
    printf "       edit box, the manifest) and the CJK face: what any window of this make-up pays.\n"
    printf "       private bytes: PrivateUsage, or committed private regions where that is empty (Wine).\n"
    printf "       resting: the pointer still on one colour; moving: it crosses colours that change, a\n"
    printf "       new place every tick (tick: a gradient, in-process; CPU: a patch shifting every 50 ms).\n"
    printf "       tick+paints: a tick timed with the paints it leaves pending (the first two tick rows\n"
    printf "       leave those out, so they miss the floor'"'"'s label paints). Stopped: the\n"
    printf "       program and a bare window side by side, every thread of each, from /proc.\n"
    printf "       with settings file: quorvel.exe beside a file of 20 history entries and 256 named\n"
    printf "       favourites, against a copy beside none, alternating (the ratio column is file / none).\n"
    printf "       vs plain: a plain window of the same make-up (29 children from the same table,\n"
    printf "       layered, same fonts, manifest, big and small icon).\n"
    printf "menu rows: ColourMenuItems and the native menu with its swatch bitmaps, made and destroyed\n"
    printf "       (no modal loop), with every notation shown, 20 history entries, 10 favourites (or 256),\n"
    printf "       two templates and a contrast colour; median of the opens, in-process.\n"
    printf "palette window rows: the window made, shown and every part painted, from nothing (not the\n"
    printf "       first ever, which also registers the classes: shown apart), then one full repaint with\n"
    printf "       a palette of 256 chosen; 20 history entries, 256 named favourites, 10 palettes of 256;\n"
    printf "       floor: the same standard controls at the same places, the grid and the details pane\n"
    printf "       replaced by plain children with the same vertical scroll bar (Wine paints a scroll bar in\n"
    printf "       some 4 ms); a bare top-level window of the same size beside them, for information.\n"
    printf "loupe rows: the program with the loupe on beside the same with it off, in-process, in blocks of 50\n"
    printf "       ticks alternating (moving: the pointer steps between two pixels each tick, so the loupe\n"
    printf "       moves and redraws every tick; at 60/s: the same with the ticks 16 ms apart, as the timer\n"
    printf "       runs them); CPU: this process only, %d ms windows alternating, summed over all of them\n", loupe_ms
    printf "       (process CPU time comes in 10 ms clock ticks, a whole percent of one window).\n"
    printf "       Below each CPU row, the same windows split by thread: the interface thread (the tick,\n"
    printf "       the hand-over) and the loupe'"'"'s own thread (its moves and paints).\n"
  }' "$results"
}
if [ "$mode" = settings ]; then
  print_table | awk '/^(figure|---|  first paint with|start-up with settings|note: the program without)/'
  exit 0
fi
if [ "$mode" = large_settings ]; then
  print_table | awk '/^(figure|---|1 MiB, 96,000 keys|  longest answer during|  ticks shown, file held)/'
  exit 0
fi
if [ "$mode" = menu ]; then
  print_table | awk '/^(figure|---|menu open|  menu)/'
  exit 0
fi
if [ "$mode" = palette_window ]; then
  print_table | awk '/^palette window rows/ { n = 6 } n-- > 0 { print; next } /^(figure|---|palette window|  palette window|  a bare window|note: the palette)/'
  exit 0
fi
if [ "$mode" = loupe ]; then
  print_table | awk '/^(figure|---|loupe on|  interface thread|  the loupe thread)/ { print; next } /^loupe rows/ { rest = 1 } rest'
  exit 0
fi
print_table
echo
echo "per-call costs (us, median of 2000 single calls, in-process):"
awk '/^call_.*_us / { sub(/^call_/, "", $1); sub(/_us$/, "", $1); printf "  %-32s %8s\n", $1, $2 }
     /^call_(same|outside)/ { sub(/^call_/, "", $1); printf "  %-32s %8s\n", $1, $2 }' "$results"
